#include "wordlist/code_page_filters.h"

#include "platform/text_converter.h"
#include "wordlist/clean_word.h"
#include "wordlist/utf8_reader.h"

namespace viruvu::wordlist {
namespace {

// The code page's bytes for the UTF-8 `text`; nothing when a character is
// not in the code page.
std::optional<std::string> encoded(std::string_view text, const CodePage& code_page) {
  std::string bytes;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = utf8_length(text[at]);
    const auto byte = code_page.byte_of(text.substr(at, length));
    if (!byte) return std::nullopt;
    bytes += static_cast<char>(*byte);
    at += length;
  }
  return bytes;
}

}  // namespace

std::optional<Word> ToCodePage::next() {
  if (!code_page_) return words_.next();
  while (auto word = words_.next()) {
    if (word->as_given.empty()) word->as_given = word->text;
    // Composed first, so that a letter written as a base letter and an
    // accent is found as the one character the code page has.
    if (auto text = platform::composed(word->text)) word->text = std::move(*text);
    if (auto bytes = encoded(word->text, *code_page_)) {
      word->text = bytes->substr(0, kCleanedWordBytes);
      return word;
    }
    losses_.lost({.kind = LossKind::not_in_code_page,
                  .word = word->as_given,
                  .dictionary_bytes = false,
                  .detail = std::to_string(code_page_->number())});
  }
  return std::nullopt;
}

std::optional<Word> FromCodePage::next() {
  auto word = words_.next();
  if (!word || !code_page_) return word;
  std::string text;
  for (const char byte : word->text) {
    text += code_page_->character_of(static_cast<std::uint8_t>(byte));
  }
  word->text = std::move(text);
  return word;
}

}  // namespace viruvu::wordlist
