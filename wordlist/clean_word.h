#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace viruvu::wordlist {

// A cleaned word keeps at most 39 bytes. The dictionary keeps only its
// first 21; the rest of a longer token is skipped, so a token of any length
// costs bounded memory.
inline constexpr std::size_t kCleanedWordBytes = 39;

// Cleans a token into a word, one character at a time (a byte of a list of
// bytes, or one UTF-8 character): characters of 0x20 and above are kept in
// order up to `longest` bytes, characters below 0x20 are dropped, and a NUL
// ends the word.
class WordCleaner {
 public:
  explicit WordCleaner(std::size_t longest = kCleanedWordBytes) : longest_(longest) {}

  void add(std::string_view character);
  const std::string& word() const { return word_; }
  bool controls_dropped() const { return controls_dropped_; }
  // The token as it came, where the word is not all of it (control
  // characters dropped, cut at a NUL or at `longest`): its first bytes, for
  // naming it; empty otherwise.
  std::string given() const { return changed_ ? given_ : std::string(); }

 private:
  std::size_t longest_;
  std::string word_;
  std::string given_;
  bool changed_ = false;
  bool ended_ = false;
  bool full_ = false;
  bool controls_dropped_ = false;
};

// The cleaned word of a whole token of bytes.
std::string clean_word(std::string_view token);

}  // namespace viruvu::wordlist
