#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ascii.h"
#include "platform/charset.h"

namespace viruvu::platform {

// The host's own converter (iconv on POSIX, the code page functions on
// Windows) between UTF-8 and one other charset, opened once for all the
// text of a run.
class TextConverter {
 public:
  virtual ~TextConverter() = default;

  // Nothing when the text is not valid in the charset it is said to be in,
  // or has a character the other charset lacks.
  virtual std::optional<std::string> to_utf8(std::string_view bytes) = 0;
  virtual std::optional<std::string> from_utf8(std::string_view utf8) = 0;
};

// Null when the host cannot convert `charset`.
std::unique_ptr<TextConverter> open_converter(const Charset& charset);

// Composes the UTF-8 text in place as Unicode's Normalization Form C has
// it: a letter and its combining accents become one character where
// Unicode has one (e + U+0301 is é). Text already composed is left as it
// is, found so at once when it is ASCII, which always is, or by the host's
// check. False, the text left as it is, when it is not UTF-8.
bool compose(std::string& utf8);

}  // namespace viruvu::platform
