#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "wordlist/code_page.h"
#include "wordlist/text_reader.h"
#include "wordlist/tokens.h"
#include "wordlist/utf8_reader.h"
#include "wordlist/word_list.h"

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
// list of bytes) or 156 (of a UTF-8 list: at least 39 characters, of which
// a code page's bytes keep 39). In a list of bytes, a run of them that one
// of the top-bit separators splits (in code pages 437 and 850 they are
// letters: ë è ï î ì á) is named as a whole. PERSONAL.LEX takes no
// UTF-16 or UTF-32, which would read as no words, or as one; past a UTF-8
// mark its words begin.
// Given `code_page`, UTF-8 text whose first byte above ASCII begins no
// UTF-8 character is taken as text in that code page (an old DOS list):
// each byte the code page's character, as UTF-8, words split at the ASCII
// separators only; its shape then names the code page as its charset.
class LexReader final : public WordList {
 public:
  // How the list holds its words (tokens.h).
  using Text = TokenText;

  LexReader(FileBytes& bytes, Text text, Losses& losses, const CodePage* code_page = nullptr);

  std::optional<Word> next() override;

 private:
  // The next token into `token_`; false when none comes.
  bool next_token();
  bool next_token_of_bytes();
  bool next_token_of_utf8();
  // The next byte, or character, noting whether it ends a line.
  int next_byte();
  std::optional<Utf8Character> next_character();
  // Of UTF-8 text given a code page: whether it is the code page's, once
  // its first byte above ASCII is ahead.
  void tell_text();
  std::optional<Utf8Character> code_page_character();
  bool separates(const Utf8Character& character) const;
  TokenText run_text() const;
  void read_one(bool line_end);
  // Notes a NUL character, which no text holds.
  void watch_nul(char32_t character);
  void add_run();
  void watch_split(std::uint8_t byte);
  void end_run();
  // The words end at `offset`, `line_ended` telling whether a line end
  // stands right before it.
  void end_words(std::uint64_t offset, bool line_ended);

  TextReader text_;
  Utf8Reader utf8_;
  Text mode_;
  const CodePage* code_page_;
  bool text_told_ = false;     // the first byte above ASCII was looked at
  bool of_code_page_ = false;  // and the text is the code page's
  Utf8Check bytes_as_utf8_;    // a list of bytes: whether they are UTF-8 text
  bool beyond_ascii_ = false;  // a byte above 0x7F was read
  Losses& losses_;
  Token token_;
  std::string run_;  // a list of bytes: the first bytes since the last separator of 0x7F and below
  bool run_split_ = false;    // a top-bit separator stands in it
  bool run_letters_ = false;  // and a byte that is none
  bool finished_ = false;
  bool after_line_end_ = true;          // nothing read yet, or LF read last
  bool line_ended_before_last_ = true;  // the same, before the last one read
  std::uint64_t token_start_ = 0;       // of the token read last
  bool line_ends_before_token_ = true;
};

}  // namespace viruvu::wordlist
