#include "wordlist/word_list_reader.h"

namespace viruvu::wordlist {
namespace {

bool is_word(const std::string& word) {
  return !word.empty() && static_cast<std::uint8_t>(word[0]) < 0xFD;
}

}  // namespace

std::optional<Token> WordListReader::next_token() {
  return code_page_ ? read_token(utf8_, *code_page_) : read_token(text_);
}

std::optional<Token> WordListReader::next_word() {
  while (!finished_) {
    std::optional<Token> token = next_token();
    if (token && token->starts_with("..LAYOUT")) {
      token = next_token();
      if (!token || token->starts_with("000")) break;
      continue;
    }
    if (!token) break;
    if (token->starts_with("..")) continue;
    if (!token->in_code_page() || is_word(token->word())) return token;
  }
  finished_ = true;
  return std::nullopt;
}

}  // namespace viruvu::wordlist
