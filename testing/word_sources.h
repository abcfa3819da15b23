#pragma once

#include <string>
#include <vector>

#include "wordlist/word_stream.h"

namespace viruvu::testing {

// A source of the given words, in order.
class WordsFrom final : public wordlist::WordSource {
 public:
  explicit WordsFrom(std::vector<std::string> words) : words_(std::move(words)) {}

  std::optional<wordlist::Word> next() override {
    if (next_ == words_.size()) return std::nullopt;
    return wordlist::Word{.text = words_[next_++]};
  }

 private:
  std::vector<std::string> words_;
  std::size_t next_ = 0;
};

// Every word a source gives, until its end.
inline std::vector<std::string> texts_of(wordlist::WordSource& source) {
  std::vector<std::string> texts;
  while (const auto word = source.next()) texts.push_back(word->text);
  return texts;
}

}  // namespace viruvu::testing
