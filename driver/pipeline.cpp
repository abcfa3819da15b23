#include "driver/pipeline.h"

#include <algorithm>

#include "wordlist/tokens.h"

namespace viruvu::driver {

using wordlist::LossKind;

bool pump(wordlist::WordSource& source, wordlist::WordSink& sink) {
  while (const auto word = source.next()) {
    if (!sink.put(*word)) return false;
  }
  return true;
}

// A merge builds on the dictionary's words, found through its sorted
// entries: a dictionary a check finds damaged, or could not read whole, is
// never built on.
dictionary::Status DictionarySource::count(int& words) {
  const dictionary::CheckReport report = dictionary::check(image_);
  if (!report.sound()) return report.status();
  words = report.words;
  finder_.load(image_, words);
  return {};
}

std::optional<wordlist::Word> DictionarySource::next() {
  auto word = reader_.next();
  if (!word) return std::nullopt;
  ++words_;
  return wordlist::Word{.text = std::move(*word)};
}

dictionary::Status SalvagedSource::count(int& words) {
  words = static_cast<int>(salvage_.words.size());
  return salvage_.status;
}

int SalvagedSource::find(std::string_view word) const {
  const std::string_view key = word.substr(0, dictionary::kWordBytes);
  const auto& words = salvage_.words;
  const auto at = std::lower_bound(words.begin(), words.end(), key);
  return at != words.end() && *at == key ? static_cast<int>(at - words.begin()) + 1 : 0;
}

std::optional<wordlist::Word> SalvagedSource::next() {
  if (words_ == static_cast<int>(salvage_.words.size())) return std::nullopt;
  const std::string& word = salvage_.words[static_cast<std::size_t>(words_++)];
  const auto& repeated = salvage_.repeated;
  if (std::binary_search(repeated.begin(), repeated.end(), word)) {
    losses_.lost({.kind = LossKind::repeated, .word = word, .dictionary_bytes = true});
  }
  const auto& doubtful = salvage_.doubtful;
  if (next_doubtful_ < doubtful.size() && doubtful[next_doubtful_].word == word) {
    say_.doubtful(doubtful[next_doubtful_++]);
  }
  return wordlist::Word{.text = word};
}

void DictionarySink::name_repeat(const std::string& text, bool dictionary_bytes) {
  if (named_.insert(text).second) {
    losses_.lost({.kind = LossKind::repeated, .word = text, .dictionary_bytes = dictionary_bytes});
  }
}

bool DictionarySink::keep(DictionaryWords& old) {
  old_ = &old;
  std::string previous;
  for (auto word = old.next(); word; word = old.next()) {
    if (old.words() > 1 && word->text == previous) {
      name_repeat(word->text, true);
      continue;
    }
    previous = word->text;
    status_ = builder_.insert(word->text);
    if (!status_.ok()) return false;
  }
  status_ = old.status();
  return status_.ok();
}

// Merging: whether the new dictionary holds the word already, because the
// old one did (it is only counted), or because the list gave it before (it
// is named, once, too).
bool DictionarySink::held(const wordlist::Word& word, const std::string& given) {
  const bool in_old = old_ && old_->find(word.text) > 0;
  const bool repeated = !in_old && builder_.holds(word.text);
  if (!in_old && !repeated) return false;
  ++already_there_;
  if (repeated) name_repeat(given, !taking_.list_is_text);
  return true;
}

// A plain import keeps every repeat, so each counts; a merge counts each
// word once.
void DictionarySink::count_past_limit(const std::string& text) {
  if (!taking_.merge) {
    ++beyond_;
  } else if (beyond_words_.size() < kCountedPastLimit) {
    if (beyond_words_.insert(text.substr(0, dictionary::kWordBytes)).second) ++beyond_;
  } else if (!beyond_words_.contains(text.substr(0, dictionary::kWordBytes))) {
    beyond_uncounted_ = true;
  }
}

bool DictionarySink::put(const wordlist::Word& word) {
  // Named as the list has it, in its text or its bytes.
  const bool as_bytes = !taking_.list_is_text;
  const std::string& given = word.given();
  if (word.text.empty()) {
    losses_.lost({.kind = LossKind::empty, .word = given, .dictionary_bytes = as_bytes});
    return true;
  }
  if (!dictionary::storable(word.text)) {
    losses_.lost(
        {.kind = LossKind::reserved_first_byte, .word = given, .dictionary_bytes = as_bytes});
    return true;
  }
  if (taking_.merge && held(word, given)) return true;
  if (builder_.full() && taking_.count_past_limit) {
    count_past_limit(word.text);
    return true;
  }
  status_ = builder_.insert(word.text);
  if (!status_.ok()) return false;
  ++added_;
  const bool cut = word.text.size() > dictionary::kWordBytes;
  if (cut || word.controls_dropped) {
    losses_.lost({.kind = LossKind::changed,
                  .word = given,
                  .dictionary_bytes = as_bytes,
                  .cut = cut,
                  .controls_dropped = word.controls_dropped,
                  .kept = word.text.substr(0, dictionary::kWordBytes)});
  }
  return true;
}

bool DictionarySink::finish() {
  if (past_limit()) {
    status_ = dictionary::kFull;
    return false;
  }
  status_ = builder_.finish();
  return status_.ok();
}

std::optional<wordlist::Word> MissingWords::next() {
  while (auto word = words_.next()) {
    const bool repeat = !first_ && word->text == previous_;
    first_ = false;
    previous_ = word->text;
    if (repeat) {
      ++repeats_;
      continue;
    }
    const auto entry = static_cast<std::size_t>(words_.words());
    if (entry < held_.size() && held_[entry]) {
      ++already_there_;
      continue;
    }
    return word;
  }
  return std::nullopt;
}

std::optional<wordlist::Word> PlainImportWatch::next() {
  auto word = words_.next();
  // Added to a list, a dot command would change how the words after it are
  // read ("..LAYOUT" takes the list's own "..LAYOUT 000" end for its
  // argument), and, never read back, would be added again by every merge.
  while (word && merging_ && word->text.starts_with("..")) {
    losses_.lost({.kind = LossKind::refused,
                  .word = word->text,
                  .dictionary_bytes = true,
                  .rule = {wordlist::Rule::dot_command}});
    word = words_.next();
  }
  if (!word) return word;
  if (const auto rule = unread_by(word->text)) {
    losses_.lost({.kind = LossKind::unread_ahead,
                  .word = word->text,
                  .dictionary_bytes = true,
                  .rule = {*rule}});
  } else if (of_bytes_) {
    name_split(word->text);
  }
  return word;
}

std::optional<wordlist::Rule> PlainImportWatch::unread_by(std::string_view word) {
  using wordlist::Rule;
  if (ended_) return Rule::layout_end_ahead;
  if (after_layout_) {
    after_layout_ = false;
    ended_ = word.starts_with("000");
    return ended_ ? Rule::layout_end_ahead : Rule::layout_argument_ahead;
  }
  if (!word.starts_with("..")) return std::nullopt;
  after_layout_ = word.starts_with("..LAYOUT");
  return Rule::dot_command_ahead;
}

void PlainImportWatch::name_split(const std::string& word) {
  const auto is_space_in_bytes = [](char c) {
    const auto byte = static_cast<std::uint8_t>(c);
    return byte >= 0x80 && wordlist::is_separator(byte);
  };
  if (std::any_of(word.begin(), word.end(), is_space_in_bytes)) {
    losses_.lost({.kind = LossKind::split,
                  .word = word,
                  .dictionary_bytes = true,
                  .rule = {wordlist::Rule::space_in_bytes_ahead}});
  }
}

}  // namespace viruvu::driver
