#pragma once

#include "dictionary/layout.h"

namespace viruvu::dictionary {

// What one 22-byte entry holds, told by its bytes alone. A sound entry is a
// word (1 to 21 bytes of 0x20 or above, the first below 0xFD, then NUL
// bytes to the end of the entry) or one of the three fills (21 bytes of
// 0x02, 0xFD or 0xFE, then a NUL). Anything else is damage, named by the
// first rule it breaks.
enum class EntryKind {
  word,
  low_marker,
  high_marker,
  empty,
  // Damaged:
  changed_fill,         // a marker or empty entry with one of its 22 bytes changed
  begins_with_nul,      // no text at all
  reserved_first_byte,  // begins with 0xFD or above, yet is no fill
  no_nul,               // no NUL ends its text within its 22 bytes
  control_byte,         // a byte below 0x20 in its text
  bytes_after_text,     // bytes other than NUL follow its text
};

EntryKind kind_of(const DictionaryEntry& entry);

// The kind of an entry told by the rules of a word alone: a marker or an
// empty entry with its first byte changed reads as the word it then holds.
EntryKind kind_as_text(const DictionaryEntry& entry);

// Whether an entry of this kind is one the format writes.
constexpr bool is_sound(EntryKind kind) {
  return kind == EntryKind::word || kind == EntryKind::low_marker ||
         kind == EntryKind::high_marker || kind == EntryKind::empty;
}

}  // namespace viruvu::dictionary
