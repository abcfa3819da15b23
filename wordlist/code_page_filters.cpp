#include "wordlist/code_page_filters.h"

#include <algorithm>

#include "platform/text_converter.h"
#include "wordlist/clean_word.h"

namespace viruvu::wordlist {

std::optional<Word> ToCodePage::next() {
  if (!code_page_) return words_.next();
  while (auto word = words_.next()) {
    // Text that is its own bytes, and short enough, passes as it is.
    if (word->text.size() <= kCleanedWordBytes && code_page_->keeps(word->text)) return word;
    // Composed first, so that a letter written as a base letter and an
    // accent is found as the one character the code page has.
    std::string_view text = word->text;
    if (!platform::is_ascii(text)) {
      composed_ = text;
      platform::compose(composed_);
      text = composed_;
    }
    if (code_page_->encode(text, bytes_)) {
      bytes_.resize(std::min(bytes_.size(), kCleanedWordBytes));
      if (word->as_given.empty()) word->as_given = std::move(word->text);
      word->text = bytes_;
      return word;
    }
    losses_.lost({.kind = LossKind::not_in_code_page,
                  .word = word->given(),
                  .dictionary_bytes = false,
                  .detail = std::to_string(code_page_->number())});
  }
  return std::nullopt;
}

std::optional<Word> FromCodePage::next() {
  auto word = words_.next();
  if (!word || !code_page_) return word;
  code_page_->decode(word->text, text_);
  word->text.swap(text_);
  return word;
}

}  // namespace viruvu::wordlist
