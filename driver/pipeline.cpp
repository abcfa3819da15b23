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
  using wordlist::LossKind;
  // Named as the list has it where it is text; as its bytes otherwise.
  const bool as_bytes = word.as_given.empty();
  const std::string& given = as_bytes ? word.text : word.as_given;
  if (word.text.empty()) {
    losses_.lost({.kind = LossKind::empty});
    return true;
  }
  if (!dictionary::storable(word.text)) {
    losses_.lost(
        {.kind = LossKind::reserved_first_byte, .word = given, .dictionary_bytes = as_bytes});
    return true;
  }
  status_ = builder_.insert(word.text);
  const bool cut = word.text.size() > dictionary::kWordBytes;
  if (status_.ok() && (cut || word.controls_dropped)) {
    losses_.lost({.kind = LossKind::changed,
                  .word = word.text.substr(0, dictionary::kWordBytes),
                  .dictionary_bytes = true,
                  .cut = cut,
                  .controls_dropped = word.controls_dropped});
  }
  return status_.ok();
}

bool DictionarySink::finish() {
  status_ = builder_.finish();
  return status_.ok();
}

}  // namespace viruvu::driver
