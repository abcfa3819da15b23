#pragma once

#include "dictionary/dictionary.h"
#include "wordlist/word_stream.h"

namespace viruvu::driver {

// Passes every word of `source` to `sink`, in order, until the source ends.
// False when the sink took no more.
bool pump(wordlist::WordSource& source, wordlist::WordSink& sink);

// The words of an existing dictionary, as a source; status() tells whether
// the listing reached the dictionary's end.
class DictionarySource final : public wordlist::WordSource {
 public:
  explicit DictionarySource(platform::File& file) : reader_(file) {}

  std::optional<wordlist::Word> next() override;

  dictionary::Status status() const { return reader_.status(); }
  int words() const { return words_; }

 private:
  dictionary::Reader reader_;
  int words_ = 0;
};

// A new dictionary, as a sink. A word the dictionary cannot store (empty
// after cleaning, or beginning with 0xFD or above) is passed over, and a
// word that arrives changed (cut to 21 bytes, control characters dropped)
// is kept; both are named.
class DictionarySink final : public wordlist::WordSink {
 public:
  DictionarySink(dictionary::Builder& builder, wordlist::Losses& losses)
      : builder_(builder), losses_(losses) {}

  bool put(const wordlist::Word& word) override;
  bool finish() override;

  dictionary::Status status() const { return status_; }

 private:
  dictionary::Builder& builder_;
  wordlist::Losses& losses_;
  dictionary::Status status_;
};

}  // namespace viruvu::driver
