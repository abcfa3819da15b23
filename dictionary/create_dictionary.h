#pragma once

#include <cstdint>

#include "dictionary/dictionary_state.h"

namespace viruvu::dictionary {

// Writes a dictionary without words into state.file: the new, empty file
// the run has made for it, which stays open for the insertions. (A file
// that cannot be made at all is the -2 of this step, which the run
// reports itself.) Sets entry_count to 2. Returns 0, or:
//   -3  the header was not written whole
//   -4  the first block was not written whole
std::int16_t create_dictionary(DictionaryState& state);

}  // namespace viruvu::dictionary
