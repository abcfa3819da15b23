#pragma once

#include <cstddef>
#include <optional>

#include "platform/file.h"

namespace viruvu::wordlist {

// The byte-order mark an editor may put at the start of a text file.
enum class ByteOrderMark {
  none,
  utf8,   // EF BB BF: UTF-8 text; the mark is no part of the first word
  utf16,  // FF FE or FE FF: text the word list cannot be
  utf32,  // FF FE 00 00 or 00 00 FE FF: the same
};

// The mark at the start of `file`, if any; nothing when the file cannot be
// read.
std::optional<ByteOrderMark> read_byte_order_mark(platform::File& file);

// Where the text begins: past a UTF-8 mark, or else at the start.
std::size_t text_start(ByteOrderMark mark);

}  // namespace viruvu::wordlist
