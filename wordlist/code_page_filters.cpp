#include "wordlist/code_page_filters.h"

#include <algorithm>

#include "platform/text_converter.h"
#include "wordlist/clean_word.h"

namespace viruvu::wordlist {
namespace {

// Whether UTF-8 text is composed as it stands: every byte below 0xCC holds
// only code points below U+0300, none of which composes with another.
bool composed_as_it_stands(std::string_view text) {
  return std::none_of(text.begin(), text.end(),
                      [](char c) { return static_cast<std::uint8_t>(c) >= 0xCC; });
}

}  // namespace

std::optional<std::string_view> in_code_page(std::string_view text, const CodePage& code_page,
                                             std::string& composed, std::string& bytes) {
  if (text.size() <= kCleanedWordBytes && code_page.keeps(text)) return text;
  // Composed first, so that a letter written as a base letter and an
  // accent is found as the one character the code page has.
  if (!composed_as_it_stands(text)) {
    composed = text;
    platform::compose(composed);
    text = composed;
  }
  if (!code_page.encode(text, bytes)) return std::nullopt;
  bytes.resize(std::min(bytes.size(), kCleanedWordBytes));
  return bytes;
}

std::optional<Word> ToCodePage::next() {
  if (!code_page_) return words_.next();
  while (auto word = words_.next()) {
    if (const auto bytes = in_code_page(word->text, *code_page_, composed_, bytes_)) {
      if (bytes->data() == word->text.data()) return word;  // its own bytes
      if (word->as_given.empty()) word->as_given = std::move(word->text);
      word->text = *bytes;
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
