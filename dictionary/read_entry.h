#pragma once

#include <cstdint>
#include <string>

#include "dictionary/image.h"
#include "dictionary/layout.h"

namespace viruvu::dictionary {

// Fetches entry n (n >= 0) of the entry array of a dictionary's image into
// `entry`, its 22 bytes as they stand. Returns:
//    n  entry n does not begin with 0xFD: a word, or whatever else it holds
//   -1  entry n begins with 0xFD, as the high marker does (`entry` holds it)
//   -2  its block is not in the image whole: the file ends inside it or
//       before it, a sector of it could not be read, or it lies past the
//       127 blocks a dictionary can have (`entry` is all NUL)
std::int16_t read_entry(const DictionaryImage& image, std::int16_t n, DictionaryEntry& entry);

// An entry's text: its bytes up to the first NUL.
std::string text_of(const DictionaryEntry& entry);

}  // namespace viruvu::dictionary
