#include "wordlist/clean_word.h"

#include <algorithm>

#include "wordlist/utf8_reader.h"

namespace viruvu::wordlist {

namespace {

constexpr std::size_t kGivenBytes = kCleanedTextBytes;

bool continues_character(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// The whole characters at the start of `characters` that `room` bytes
// hold.
std::size_t whole_characters(std::string_view characters, std::size_t room) {
  if (room >= characters.size()) return characters.size();
  while (room > 0 && continues_character(characters[room])) --room;
  return room;
}

}  // namespace

// Up to the first character the word does not take whole, the token as it
// came is the word itself, and is not held apart; from there on it is.
void WordCleaner::part() {
  if (changed_) return;
  given_ = word_;
  changed_ = true;
}

// Each character that still fits, as add() takes them one by one.
void WordCleaner::append_given(std::string_view characters) {
  if (given_.size() + characters.size() <= kGivenBytes) {
    given_ += characters;
    return;
  }
  for (std::size_t at = 0; at < characters.size();) {
    const std::size_t size = utf8_length(characters[at]);
    if (given_.size() + size <= kGivenBytes) given_.append(characters.substr(at, size));
    at += size;
  }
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

void WordCleaner::add_run(std::string_view characters) {
  const std::size_t room = ended_ || full_ ? 0 : longest_ - word_.size();
  const std::string_view taken = characters.substr(0, whole_characters(characters, room));
  word_ += taken;
  if (changed_) append_given(taken);
  if (taken.size() == characters.size()) return;
  part();
  append_given(characters.substr(taken.size()));
  if (!ended_) full_ = true;
}

std::string clean_word(std::string_view token) {
  WordCleaner cleaner;
  for (std::size_t i = 0; i < token.size(); ++i) cleaner.add(token.substr(i, 1));
  return cleaner.word();
}

}  // namespace viruvu::wordlist
