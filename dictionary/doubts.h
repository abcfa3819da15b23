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
  std::vector<int> high_markers = {};  // the entries that are the high marker, whole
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
// none to doubt. A block is moved when it does not begin as its index key
// in the header says, but as another block's does: it was moved or copied
// there. The first reason that holds is given:
//   fill_run           it holds kFillRun or more bytes of 0xFD-0xFF in a row;
//   after_high_marker  it stands after the high marker that ends the words,
//                      the first that is not in a moved block;
//   unlike_key         it begins its block, and no index key holds how it
//                      begins: it, or its key, was changed;
//   out_of_order       of the words left, those in no moved block, it breaks
//                      the dictionary order (order_breaks.h);
//   moved_block        it stands in a moved block, and sorts before the
//                      nearest word in order before it or after the nearest
//                      after it, or breaks the order among the words of
//                      moved blocks between those two: the words of a block
//                      that was only moved on, in order where they stand,
//                      are not doubted.
// So the words no reason holds for, in the order of the file, are in
// dictionary order.
// A word none holds for is a sound word in order where it stands, which a
// damage may still have made: no check can see that.
std::vector<std::optional<Fault>> doubts(const PlacedWords& words, const Landmarks& landmarks);

}  // namespace viruvu::dictionary
