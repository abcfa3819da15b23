#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace viruvu::platform {

// The encodings of text that word lists other than the dictionary's own
// come in, besides UTF-8.
enum class Encoding {
  utf16_le,
  utf16_be,
  latin1,        // ISO-8859-1
  windows_1252,  // the ANSI code page of Western Windows
};

// The host's own converter (iconv on POSIX, the code page functions on
// Windows) between UTF-8 and `encoding`. Nothing when the text is not valid
// in the encoding it is said to be in, or has a character the other lacks.
std::optional<std::string> to_utf8(std::string_view bytes, Encoding from);
std::optional<std::string> from_utf8(std::string_view utf8, Encoding to);

// The UTF-8 text composed as Unicode's Normalization Form C has it: a
// letter and its combining accents become one character where Unicode has
// one (e + U+0301 is é). Nothing when `utf8` is not UTF-8.
std::optional<std::string> composed(std::string_view utf8);

}  // namespace viruvu::platform
