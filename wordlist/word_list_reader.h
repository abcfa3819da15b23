#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/file.h"
#include "wordlist/code_page.h"
#include "wordlist/read_token.h"
#include "wordlist/text_reader.h"
#include "wordlist/utf8_reader.h"

namespace viruvu::wordlist {

// The words of a word list, in the order they stand. Tokens that are not
// words are passed over:
//   - "..LAYOUT" introduces a layout line together with the token after it;
//     if that token begins with "000" the list ends there, otherwise both
//     are dropped;
//   - any other token beginning with ".." is a dot command and is dropped;
//   - a token whose cleaned word is empty, or begins with 0xFD or above
//     (bytes that mark the end of the words and empty entries in the
//     dictionary), is no word and is dropped.
// Comparisons are byte-exact and case-sensitive.
class WordListReader {
 public:
  // Reads `file` from `start` (past a byte-order mark). Without a code page
  // its bytes are the dictionary's own; with one, it is UTF-8 text whose
  // characters stand for the code page's bytes.
  WordListReader(platform::File& file, const CodePage* code_page, std::uint64_t start = 0)
      : text_(file, start), utf8_(text_), code_page_(code_page) {}

  // The next token that stands for a word, or nothing at the end of the
  // list. A token of a UTF-8 list with a character the code page lacks
  // comes too, so that it can be named (Token::in_code_page()).
  std::optional<Token> next_word();

  // True when the list ended early: reading the file failed, or a UTF-8
  // list turned out not to be UTF-8.
  bool failed() const { return text_.failed() || utf8_.invalid(); }

 private:
  std::optional<Token> next_token();

  TextReader text_;
  Utf8Reader utf8_;
  const CodePage* code_page_;
  bool finished_ = false;
};

}  // namespace viruvu::wordlist
