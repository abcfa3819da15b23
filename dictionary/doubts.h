#pragma once

#include <array>
#include <optional>
#include <vector>

#include "dictionary/fault.h"
#include "dictionary/layout.h"
#include "dictionary/placed_word.h"

namespace viruvu::dictionary {

// What a salvage met in a file besides its words that tells which of them
// the damage may have made.
struct Landmarks {
  int high_marker = -1;  // the entry of the first high marker; -1 when none is whole
  // The header's index keys, when its bytes 508 and 509 are as the format
  // writes them (a header not worth reading otherwise).
  std::optional<std::array<IndexKey, DICT_MAX_BLOCKS>> keys = std::nullopt;
  // Of each block the file holds, in order, the first 4 bytes of its first
  // entry, when that entry was read whole.
  std::vector<std::optional<IndexKey>> block_starts = {};
};

// A word of the bytes that fill the markers and the empty entries, 0xFD to
// 0xFF, holds fewer than this many in a row: no word of any code page does,
// while a marker or an empty entry with a byte or two changed still reads
// as a word of them.
inline constexpr std::size_t kFillRun = 4;

// Why the check has reason to doubt each of `words`, every word entry a
// salvage keeps, given in the order of the file: nothing for a word it has
// none to doubt. The first reason that holds is given:
//   fill_run           it holds kFillRun or more bytes of 0xFD-0xFF in a row;
//   after_high_marker  it stands after the first high marker;
//   moved_block        its block does not begin as its index key in the
//                      header says, but as another block's does: the block
//                      was moved or copied there;
//   unlike_key         it begins its block, and no index key holds how it
//                      begins: it, or its key, was changed;
//   out_of_order       of the words left, it breaks the dictionary order
//                      (order_breaks.h).
// A word none holds for is a sound word in order where it stands, which a
// damage may still have made: no check can see that.
std::vector<std::optional<Fault>> doubts(const PlacedWords& words, const Landmarks& landmarks);

}  // namespace viruvu::dictionary
