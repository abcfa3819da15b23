#pragma once

#include "wordlist/code_page.h"
#include "wordlist/word_stream.h"

namespace viruvu::wordlist {

// Between a UTF-8 word list and the dictionary, whose bytes are those of a
// DOS code page, words pass through one of these. Without a code page (a
// list of the dictionary's own bytes) they pass as they are.

// UTF-8 words in, the code page's bytes out: each word is composed (NFC),
// each character becomes its byte, and at most 39 bytes are kept, as of a
// word list of bytes. A word with a character the code page lacks is left
// out and named.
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
