#pragma once

#include <optional>
#include <string>

#include "platform/file.h"
#include "wordlist/text_reader.h"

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
  explicit WordListReader(platform::File& file) : text_(file) {}

  // The next word, or nothing at the end of the list.
  std::optional<std::string> next_word();

  // True when reading the file failed, so the list ended early.
  bool failed() const { return text_.failed(); }

 private:
  TextReader text_;
  bool finished_ = false;
};

}  // namespace viruvu::wordlist
