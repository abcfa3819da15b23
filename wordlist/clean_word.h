#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace viruvu::wordlist {

// The most bytes of a cleaned word that are kept. The dictionary stores only
// the first 21 of them; the rest of a longer token is skipped, so a token of
// any length costs bounded memory.
inline constexpr std::size_t kMaxWordBytes = 39;

// Cleans a token into a word, one byte at a time: bytes of 0x20 and above are
// kept in order, bytes below 0x20 are dropped, and a NUL ends the word.
class WordCleaner {
 public:
  void add(std::uint8_t byte);
  const std::string& word() const { return word_; }

 private:
  std::string word_;
  bool ended_ = false;
};

// The cleaned word of a whole token.
std::string clean_word(std::string_view token);

}  // namespace viruvu::wordlist
