#pragma once

#include <cstddef>
#include <optional>

#include "platform/file.h"

namespace viruvu::wordlist {

// What the start of a text file shows it to be: a byte-order mark, or, for
// UTF-16 and UTF-32 saved without one (as `cmd /u` and some exporters
// write), a first line whose every character has NUL in its other bytes.
struct TextEncoding {
  enum class Form {
    plain,  // no mark: bytes, or UTF-8 without a mark
    utf8,   // EF BB BF: UTF-8; the mark is no part of the first word
    utf16_le,
    utf16_be,
    utf32_le,
    utf32_be,
  };
  Form form = Form::plain;
  std::size_t mark_bytes = 0;  // where the text begins: past its mark

  bool is_utf16() const { return form == Form::utf16_le || form == Form::utf16_be; }
  bool is_utf32() const { return form == Form::utf32_le || form == Form::utf32_be; }
  bool operator==(const TextEncoding&) const = default;
};

// The encoding the start of `file` shows; nothing when it cannot be read.
std::optional<TextEncoding> detect_encoding(platform::File& file);

}  // namespace viruvu::wordlist
