#pragma once

#include <cstdint>
#include <string>

#include "dictionary/dictionary_state.h"

namespace viruvu::dictionary {

// Writes a dictionary without words at `path`, replacing any file there, and
// closes it again. Sets entry_count to 2. Returns 0, or:
//   -2  the file cannot be created or opened for writing
//   -3  the header was not written whole
//   -4  the first block was not written whole
//   -5  closing the file failed
std::int16_t create_dictionary(DictionaryState& state, const std::string& path);

}  // namespace viruvu::dictionary
