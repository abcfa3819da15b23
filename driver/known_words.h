#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "driver/pipeline.h"
#include "wordlist/code_page.h"
#include "wordlist/word_stream.h"

namespace viruvu::driver {

// Which of an old dictionary's words a list's words are, found by the
// list's own bytes: a word is taken as an import takes it (in its code
// page, in_code_page()) and looked up in the dictionary the first time its
// text comes; the lines that repeat it, as most lines of a long list do,
// are then found by their bytes alone, with no composing, encoding or
// search. At most kRemembered texts are kept, so memory stays bounded.
class KnownWords {
 public:
  KnownWords(const DictionaryWords& found, const wordlist::CodePage* code_page)
      : found_(found), code_page_(code_page) {}

  // The number (from 1) of the dictionary's word that a list's word whose
  // text is `text` is, 0 for none; its bytes in the code page, `bytes`,
  // once looked up, or nothing where the code page lacks one of its
  // characters.
  int find(std::string_view text, std::optional<std::string_view>& bytes);

 private:
  static constexpr std::size_t kRemembered = 1 << 16;

  const DictionaryWords& found_;
  const wordlist::CodePage* code_page_;
  // Found by the text itself, with no copy of it made.
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>()(text);
    }
  };
  std::unordered_map<std::string, int, Hash, std::equal_to<>> numbers_;  // by text, of those found
  // Room kept for the next word's.
  std::string composed_;
  std::string bytes_;
};

// The words of a list that an old dictionary lacks, in their code page's
// bytes, for a merge into it: those it holds are counted and passed over,
// and one the code page lacks a character of is left out and named, as
// ToCodePage does.
class NewWords final : public wordlist::WordSource {
 public:
  NewWords(wordlist::WordSource& list, KnownWords& known, wordlist::Losses& losses,
           const wordlist::CodePage* code_page)
      : list_(list), known_(known), losses_(losses), code_page_(code_page) {}

  std::optional<wordlist::Word> next() override;
  int already_there() const { return already_there_; }

 private:
  wordlist::WordSource& list_;
  KnownWords& known_;
  wordlist::Losses& losses_;
  const wordlist::CodePage* code_page_;
  int already_there_ = 0;
};

// Which of the dictionary's words (1 to `words`) `list` holds, as `known`
// finds them.
void mark_held(wordlist::WordSource& list, KnownWords& known, int words, std::vector<bool>& held);

}  // namespace viruvu::driver
