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
// none to doubt. The words are judged where the header's index keys place
// their blocks: a block that does not begin as its own key says, but as
// another block's does, was moved or copied, and its words belong where
// that block stands (after that block's own); a block whose key is
// FE FE FE FE does not exist, and stays where it is, after those that do.
// The first reason that holds is given:
//   fill_run           it holds kFillRun or more bytes of 0xFD-0xFF in a row;
//   after_high_marker  it stands, so placed, after the first high marker;
//   unlike_key         it begins its block, and no index key holds how it
//                      begins: it, or its key, was changed;
//   out_of_order       of the words left, so placed, it breaks the
//                      dictionary order (order_breaks.h);
//   moved_block,       it does so in a block moved there, or in one that
//   in_absent_block    does not exist.
// So two blocks swapped, or blocks moved on by a block copied in ahead of
// them, leave no doubt on their words. A word none holds for is a sound
// word in order where it stands, which a damage may still have made: no
// check can see that.
std::vector<std::optional<Fault>> doubts(const PlacedWords& words, const Landmarks& landmarks);

}  // namespace viruvu::dictionary
