#include "wordlist/clean_word.h"

#include <algorithm>

namespace viruvu::wordlist {

namespace {

// As much of a token as a line naming it shows.
constexpr std::size_t kGivenBytes = 156;

}  // namespace

// Up to the first character the word does not take whole, the token as it
// came is the word itself, and is not held apart; from there on it is.
void WordCleaner::part() {
  if (changed_) return;
  given_ = word_;
  changed_ = true;
}

void WordCleaner::append_given(std::string_view bytes) {
  given_.append(bytes.substr(0, kGivenBytes - std::min(given_.size(), kGivenBytes)));
}

void WordCleaner::clear() {
  word_.clear();
  given_.clear();
  changed_ = ended_ = full_ = controls_dropped_ = false;
}

void WordCleaner::add(std::string_view character) {
  const auto first = static_cast<unsigned char>(character.front());
  const bool taken =
      !ended_ && first >= 0x20 && !full_ && word_.size() + character.size() <= longest_;
  if (!taken) part();
  if (changed_ && given_.size() + character.size() <= kGivenBytes) given_ += character;
  if (taken) {
    word_ += character;
    return;
  }
  if (first == 0x00) ended_ = true;
  if (ended_) return;
  if (first < 0x20) {
    controls_dropped_ = true;
    return;
  }
  full_ = true;  // and stays so: no character is taken from beyond one that did not fit
}

void WordCleaner::add_printable(std::string_view characters) {
  const std::size_t room = ended_ || full_ ? 0 : longest_ - word_.size();
  const std::string_view taken = characters.substr(0, room);
  word_ += taken;
  if (changed_) append_given(taken);
  if (taken.size() == characters.size()) return;
  part();
  append_given(characters.substr(taken.size()));
  if (!ended_) full_ = true;
}

std::size_t printable_run(std::string_view text) {
  const auto printable = [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte > 0x20 && byte < 0x7F;
  };
  return static_cast<std::size_t>(std::find_if_not(text.begin(), text.end(), printable) -
                                  text.begin());
}

std::string clean_word(std::string_view token) {
  WordCleaner cleaner;
  for (std::size_t i = 0; i < token.size(); ++i) cleaner.add(token.substr(i, 1));
  return cleaner.word();
}

}  // namespace viruvu::wordlist
