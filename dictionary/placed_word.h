#pragma once

#include <string>
#include <vector>

namespace viruvu::dictionary {

// A word entry's text, and the entry it stands in.
struct PlacedWord {
  int n = 0;
  std::string text;
};

// Word entries in the order of the file.
using PlacedWords = std::vector<PlacedWord>;

}  // namespace viruvu::dictionary
