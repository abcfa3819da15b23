#include "wordlist/clean_word.h"

namespace viruvu::wordlist {

namespace {

// As much of a token as a line naming it shows.
constexpr std::size_t kGivenBytes = 156;

}  // namespace

void WordCleaner::add(std::string_view character) {
  if (given_.size() + character.size() <= kGivenBytes) given_ += character;
  const auto first = static_cast<unsigned char>(character.front());
  if (first == 0x00) ended_ = true;
  changed_ = changed_ || ended_ || first < 0x20 || full_;
  if (ended_) return;
  if (first < 0x20) {
    controls_dropped_ = true;
    return;
  }
  if (full_ || word_.size() + character.size() > longest_) {
    full_ = true;  // and stays so: no character is taken from beyond one that did not fit
    changed_ = true;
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
