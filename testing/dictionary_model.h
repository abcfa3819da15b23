#pragma once

#include <string>
#include <vector>

namespace viruvu::testing {

// The bytes a dictionary file holding `words` must have, built straight
// from the file format and independent of the program's own routines: the
// words cut to 21 bytes and sorted, between the two markers, in blocks of
// 23 entries of 22 bytes behind a 512-byte header.
//
// With `indexed`, the header carries the index keys and entry count of the
// words; without it, the header of a dictionary just created (the state
// insertions leave before the index is rebuilt).
std::string model_dictionary(std::vector<std::string> words, bool indexed = true);

// The words sorted in the dictionary's order and cut to 21 bytes.
std::vector<std::string> dictionary_order(std::vector<std::string> words);

}  // namespace viruvu::testing
