#pragma once

#include "wordlist/code_page.h"
#include "wordlist/word_stream.h"

namespace viruvu::wordlist {

// Between a UTF-8 word list and the dictionary, whose bytes are those of a
// DOS code page, words pass through one of these. Without a code page (a
// list of the dictionary's own bytes) they pass as they are.

// The bytes of the UTF-8 text `text` in `code_page`, into `bytes`: the
// text composed (NFC, into `composed`), each character its byte, at most
// 39 bytes kept, as of a word list of bytes; or, for text that is its own
// bytes and short enough, `text` itself. Nothing when the code page lacks
// one of its characters.
std::optional<std::string_view> in_code_page(std::string_view text, const CodePage& code_page,
                                             std::string& composed, std::string& bytes);

// UTF-8 words in, the code page's bytes out (in_code_page()). A word with a
// character the code page lacks is left out and named.
class ToCodePage final : public WordSource {
 public:
  ToCodePage(WordSource& words, const CodePage* code_page, Losses& losses)
      : words_(words), code_page_(code_page), losses_(losses) {}

  std::optional<Word> next() override;

 private:
  WordSource& words_;
  const CodePage* code_page_;
  Losses& losses_;
  // Of the word in hand, kept for the next: its text composed, and its
  // bytes.
  std::string composed_;
  std::string bytes_;
};

// The code page's bytes in, UTF-8 words out. Every byte has a character.
class FromCodePage final : public WordSource {
 public:
  FromCodePage(WordSource& words, const CodePage* code_page)
      : words_(words), code_page_(code_page) {}

  std::optional<Word> next() override;

 private:
  WordSource& words_;
  const CodePage* code_page_;
  std::string text_;  // of the word before, its room kept for the next
};

}  // namespace viruvu::wordlist
