/*
 * Matches a word list against an old dictionary. NewWords::next() and mark_held() pull words from
 * a source and hand each text to KnownWords::find(), which answers from its memory or by a search;
 * 0 means the dictionary lacks the word.
 */
#include "driver/known_words.h"

#include "wordlist/code_page_filters.h"

namespace viruvu::driver {

int KnownWords::find(std::string_view text, std::optional<std::string_view>& bytes) {
  if (const auto known = numbers_.find(text); known != numbers_.end()) {
    bytes.reset();
    return known->second;
  }
  bytes = code_page_ ? wordlist::in_code_page(text, *code_page_, composed_, bytes_)
                     : std::optional<std::string_view>(text);
  if (!bytes || !dictionary::storable(*bytes)) return 0;
  const int number = found_.find(*bytes);
  // Misses are not kept, so a repeated one is encoded and searched again.
  if (number > 0 && numbers_.size() < kRemembered) numbers_.emplace(text, number);
  return number;
}

std::optional<wordlist::Word> NewWords::next() {
  while (auto word = list_.next()) {
    std::optional<std::string_view> bytes;
    if (known_.find(word->text, bytes) > 0) {
      ++already_there_;
      continue;
    }
    if (!bytes) {
      losses_.lost({.kind = wordlist::LossKind::not_in_code_page,
                    .word = word->given(),
                    .dictionary_bytes = false,
                    .detail = std::to_string(code_page_->number())});
      continue;
    }
    if (bytes->data() == word->text.data()) return word;  // its own bytes
    // Copied first: the view may point into find()'s buffers, which the next lookup reuses.
    std::string taken(*bytes);
    if (word->as_given.empty()) word->as_given = std::move(word->text);
    word->text = std::move(taken);
    return word;
  }
  return std::nullopt;
}

void mark_held(wordlist::WordSource& list, KnownWords& known, int words, std::vector<bool>& held) {
  // Slot 0 takes the words not found, so no number needs a test.
  held.assign(static_cast<std::size_t>(words) + 1, false);
  std::optional<std::string_view> bytes;
  while (const auto word = list.next()) {
    held[static_cast<std::size_t>(known.find(word->text, bytes))] = true;
  }
}

}  // namespace viruvu::driver
