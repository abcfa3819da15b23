#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "wordlist/clean_word.h"
#include "wordlist/code_page.h"
#include "wordlist/text_reader.h"
#include "wordlist/utf8_reader.h"

namespace viruvu::wordlist {

// What the program needs of one token, a maximal run of text without
// separators, whatever its length: its first bytes as they stand in the
// list, to recognise layout lines and dot commands; its cleaned word, of the
// dictionary's bytes; and, for a UTF-8 list, whether the code page has all
// its characters, and its text to name it by when not.
class Token {
 public:
  // One byte of a list of the dictionary's own bytes.
  void add(std::uint8_t byte);
  // One character of a UTF-8 list and the byte the code page has for it.
  void add(const Utf8Character& character, std::optional<std::uint8_t> byte);

  // Whether the token begins with `prefix` (ASCII, at most 8 bytes). The
  // literals compared are ASCII, which UTF-8 and the code pages share.
  bool starts_with(std::string_view prefix) const { return head_.starts_with(prefix); }
  const std::string& word() const { return cleaner_.word(); }
  bool in_code_page() const { return in_code_page_; }
  // The token's UTF-8 text, as far as a message needs it.
  const std::string& text() const { return text_; }

 private:
  static constexpr std::size_t kHeadBytes = 8;
  static constexpr std::size_t kTextBytes = 200;

  void add_head(std::string_view bytes);

  std::string head_;
  WordCleaner cleaner_;
  bool in_code_page_ = true;
  std::string text_;
};

// Separators of a list of the dictionary's bytes: tab, LF, VT, FF, CR and
// space, and the same six bytes with the top bit set (0x89-0x8D and 0xA0).
bool is_separator(std::uint8_t byte);

// Separators of a UTF-8 list: the white space characters, but for the
// no-break spaces, which join the letters on either side.
bool is_white_space(char32_t code_point);

// The next token, or nothing when the data ends before another token byte.
std::optional<Token> read_token(TextReader& reader);

// The same for a UTF-8 list whose characters stand for bytes of `code_page`.
// Nothing, too, where the text stops being UTF-8.
std::optional<Token> read_token(Utf8Reader& reader, const CodePage& code_page);

}  // namespace viruvu::wordlist
