#include "driver/pipeline.h"

namespace viruvu::driver {

bool pump(wordlist::WordSource& source, wordlist::WordSink& sink) {
  while (const auto word = source.next()) {
    if (!sink.put(*word)) return false;
  }
  return true;
}

std::optional<wordlist::Word> DictionarySource::next() {
  auto word = reader_.next();
  if (!word) return std::nullopt;
  ++words_;
  return wordlist::Word{.text = std::move(*word)};
}

bool DictionarySink::put(const wordlist::Word& word) {
  if (!dictionary::storable(word.text)) return true;
  status_ = builder_.insert(word.text);
  return status_.ok();
}

bool DictionarySink::finish() {
  status_ = builder_.finish();
  return status_.ok();
}

}  // namespace viruvu::driver
