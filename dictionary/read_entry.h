#pragma once

#include <cstdint>
#include <string>

#include "dictionary/dictionary_state.h"

namespace viruvu::dictionary {

// Fetches entry n (n >= 1) of the entry array into `text`, up to its first
// NUL and at most 22 bytes. Reads the whole block holding the entry, afresh
// on every call, into an image of its own. Returns:
//    n  entry n is a word
//   -1  entry n is the high sentinel (`text` holds its 0xFD bytes), or its
//       block cannot be positioned to (`text` is empty)
//   -2  its block cannot be read whole (`text` is empty)
std::int16_t read_entry(DictionaryState& state, std::int16_t n, std::string& text);

}  // namespace viruvu::dictionary
