#include "wordlist/code_page_filters.h"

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
    if (auto bytes = encoded(word->text, *code_page_)) {
      word->text = bytes->substr(0, kCleanedWordBytes);
      return word;
    }
    losses_.not_in_code_page(code_page_->number(), word->text);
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
