#include "testing/word_lists.h"

namespace viruvu::testing {

std::vector<std::string> numbered_words(int count, std::string_view stem) {
  std::vector<std::string> words;
  for (int i = 0; i < count; ++i) {
    const std::string digits = std::to_string(10000 + i);  // five digits, the first a 1
    words.push_back(std::string(stem) + digits.substr(1));
  }
  return words;
}

std::string lines_of(const std::vector<std::string>& words) {
  std::string text;
  for (const auto& word : words) text += word + "\r\n";
  return text;
}

}  // namespace viruvu::testing
