#include "wordlist/clean_word.h"

namespace viruvu::wordlist {

void WordCleaner::add(std::string_view character) {
  const auto first = static_cast<unsigned char>(character.front());
  if (first == 0x00) ended_ = true;
  if (ended_) return;
  if (first < 0x20) {
    controls_dropped_ = true;
    return;
  }
  if (full_ || word_.size() + character.size() > longest_) {
    full_ = true;  // and stays so: no character is taken from beyond one that did not fit
    return;
  }
  word_ += character;
}

std::string clean_word(std::string_view token) {
  WordCleaner cleaner;
  for (std::size_t i = 0; i < token.size(); ++i) cleaner.add(token.substr(i, 1));
  return cleaner.word();
}

}  // namespace viruvu::wordlist
