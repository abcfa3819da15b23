#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file.h"
#include "wordlist/clean_word.h"
#include "wordlist/text_reader.h"
#include "wordlist/utf8_reader.h"
#include "wordlist/word_stream.h"

namespace viruvu::wordlist {

// The words of PERSONAL.LEX, in the order they stand. The file is read in
// text mode (every CR removed, a Ctrl-Z ends it) and cut into tokens, runs
// of text without separators; tokens that are no words are passed over:
//   - "..LAYOUT" introduces a layout line together with the token after it;
//     if that token begins with "000" the list ends there, otherwise both
//     are dropped;
//   - any other token beginning with ".." is a dot command and is dropped.
// Comparisons are byte-exact and case-sensitive. Each word comes cleaned:
// control characters dropped, a NUL ending it, at most 39 bytes kept (of a
// list of bytes) or 39 characters (of a UTF-8 list).
class LexReader final : public ListSource {
 public:
  // How the list holds its words: as the dictionary's own bytes, separated
  // by tab, LF, VT, FF, CR and space and the same six bytes with the top bit
  // set (0x89-0x8D and 0xA0); or as UTF-8 text, separated by white space.
  enum class Text { bytes, utf8 };

  // Reads `file` from `start` (past a byte-order mark).
  LexReader(platform::File& file, std::uint64_t start, Text text)
      : text_(file, start), utf8_(text_), mode_(text) {}

  std::optional<Word> next() override;

  // True when the list ended early: reading the file failed, or a UTF-8
  // list turned out not to be UTF-8.
  bool failed() const { return text_.failed() || utf8_.invalid(); }
  std::string failure() const override;
  ListShape shape() const override;

 private:
  class Token;
  std::optional<Token> next_token();
  std::optional<Token> next_token_of_bytes();
  std::optional<Token> next_token_of_utf8();

  TextReader text_;
  Utf8Reader utf8_;
  Text mode_;
  bool finished_ = false;
  std::uint64_t token_start_ = 0;  // of the token read last
  std::uint64_t words_end_ = 0;
  std::size_t words_ = 0;
};

// Separators of a list of bytes.
bool is_separator(std::uint8_t byte);

// Separators of a UTF-8 list: the white space characters, but for the
// no-break spaces, which join the letters on either side.
bool is_white_space(char32_t code_point);

}  // namespace viruvu::wordlist
