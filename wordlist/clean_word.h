#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "wordlist/limits.h"

namespace viruvu::wordlist {

// Cleans a token into a word, one character at a time (a byte of a list of
// bytes, or one UTF-8 character): characters of 0x20 and above are kept in
// order up to `longest` bytes, characters below 0x20 are dropped, and a NUL
// ends the word.
class WordCleaner {
 public:
  explicit WordCleaner(std::size_t longest = kCleanedWordBytes) : longest_(longest) {}

  // Empty again, for another token.
  void clear();
  void add(std::string_view character);
  // Whole characters of a token, none a control (token_run()), as add()
  // takes them one by one.
  void add_run(std::string_view characters);
  const std::string& word() const& { return word_; }
  std::string word() && { return std::move(word_); }
  bool controls_dropped() const { return controls_dropped_; }
  // The token as it came, where the word is not all of it (control
  // characters dropped, cut at a NUL or at `longest`): its first
  // kCleanedTextBytes, for naming it; empty otherwise.
  std::string given() const { return changed_ ? given_ : std::string(); }

 private:
  void part();
  void append_given(std::string_view bytes);

  std::size_t longest_;  // at most the bytes a given token keeps
  std::string word_;
  std::string given_;  // once it is not the word
  bool changed_ = false;
  bool ended_ = false;
  bool full_ = false;
  bool controls_dropped_ = false;
};

// The cleaned word of a whole token of bytes.
std::string clean_word(std::string_view token);

}  // namespace viruvu::wordlist
