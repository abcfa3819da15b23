#pragma once

#include <cstdint>
#include <string>

#include "dictionary/dictionary_state.h"

namespace viruvu::dictionary {

// Fetches entry n (n >= 0) of the entry array into `entry`, its 22 bytes as
// they stand. Reads the whole block that holds it through state.file, so a
// file that keeps its last read (last_read.h) serves all the entries of a
// block with one read. Returns:
//    n  entry n does not begin with 0xFD: a word, or whatever else it holds
//   -1  entry n begins with 0xFD, as the high sentinel does (`entry` holds
//       it), or its block cannot be positioned to (`entry` is all NUL)
//   -2  its block cannot be read whole (`entry` is all NUL)
std::int16_t read_entry(DictionaryState& state, std::int16_t n, DictionaryEntry& entry);

// An entry's text: its bytes up to the first NUL.
std::string text_of(const DictionaryEntry& entry);

}  // namespace viruvu::dictionary
