#pragma once

#include <cstdint>
#include <string_view>

#include "dictionary/dictionary_state.h"

namespace viruvu::dictionary {

// Inserts `word` (its first 21 bytes) at its place in the dictionary order,
// in front of any equal words, moving every entry above it up one slot in
// the file. Works from the block holding the high marker back towards
// block 0, one read and at most two writes per block, and appends a block
// first when every block is full. The header is left alone: rebuild_index
// brings it up to date afterwards.
//
// The word must sort above the low marker (not be empty, its first byte
// 0x02 or above) and below the high marker (its first byte below 0xFD).
// Returns 0, or:
//   -1   the dictionary is full (2,921 entries), nothing changed; or
//        positioning for the moved tail or the key failed
//   -13  positioning for the fresh block failed
//   -31  the fresh block was not written whole
//   -14  positioning to read a block failed
//   -23  a block was not read whole
//   -5   the moved tail or the key was not written whole
//   -97  the key sorts below every entry: it was placed nowhere, and block
//        0 is left moved up one slot
//   -98  the key sorts after the last entry of a block that is not full
//   -99  no valid entries remain in a block after the scan
//   -6   positioning to write a block back failed
//   -7   a block was not written back whole
std::int16_t insert_word(DictionaryState& state, std::string_view word);

}  // namespace viruvu::dictionary
