#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "wordlist/clean_word.h"
#include "wordlist/text_reader.h"

namespace viruvu::wordlist {

// What the program needs of one token, a maximal run of bytes that are not
// separators, whatever its length: its first bytes, to recognise layout
// lines and dot commands, and its cleaned word.
class Token {
 public:
  void add(std::uint8_t byte);

  // Whether the token's raw bytes begin with `prefix` (at most 8 bytes).
  bool starts_with(std::string_view prefix) const { return head_.starts_with(prefix); }
  const std::string& word() const { return cleaner_.word(); }

 private:
  static constexpr std::size_t kHeadBytes = 8;

  std::string head_;
  WordCleaner cleaner_;
};

// Separators: tab, LF, VT, FF, CR and space, and the same six bytes with the
// top bit set (0x89-0x8D and 0xA0).
bool is_separator(std::uint8_t byte);

// The next token, or nothing when the data ends before another token byte.
std::optional<Token> read_token(TextReader& reader);

}  // namespace viruvu::wordlist
