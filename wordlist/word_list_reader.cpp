#include "wordlist/word_list_reader.h"

#include "wordlist/read_token.h"

namespace viruvu::wordlist {
namespace {

bool is_word(const std::string& word) {
  return !word.empty() && static_cast<std::uint8_t>(word[0]) < 0xFD;
}

}  // namespace

std::optional<std::string> WordListReader::next_word() {
  while (!finished_) {
    std::optional<Token> token = read_token(text_);
    if (token && token->starts_with("..LAYOUT")) {
      token = read_token(text_);
      if (!token || token->starts_with("000")) break;
      continue;
    }
    if (!token) break;
    if (token->starts_with("..") || !is_word(token->word())) continue;
    return token->word();
  }
  finished_ = true;
  return std::nullopt;
}

}  // namespace viruvu::wordlist
