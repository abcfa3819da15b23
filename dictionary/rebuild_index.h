#pragma once

#include <cstdint>

#include "dictionary/dictionary_state.h"

namespace viruvu::dictionary {

// Brings the header on file up to date after insertions: the index key of
// every existing block becomes the first 4 bytes of its first entry, and
// entry_count goes into bytes 510-511. The rest of the header keeps the
// bytes it had. Returns 0, or:
//   -17  positioning to read the header failed
//   -25  the header was not read whole
//   -18  positioning to a block failed
//   -26  a block's first entry was not read whole
//   -19  positioning to write the header failed
//   -33  the header was not written whole
std::int16_t rebuild_index(DictionaryState& state);

}  // namespace viruvu::dictionary
