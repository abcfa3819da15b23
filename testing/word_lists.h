#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace viruvu::testing {

// `count` words that sort in the order they are made: w0000, w0001, ...
std::vector<std::string> numbered_words(int count, std::string_view stem = "w");

// A word list as the export run writes it: each word and CR LF.
std::string lines_of(const std::vector<std::string>& words);

}  // namespace viruvu::testing
