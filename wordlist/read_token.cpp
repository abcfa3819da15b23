#include "wordlist/read_token.h"

namespace viruvu::wordlist {

void Token::add(std::uint8_t byte) {
  if (head_.size() < kHeadBytes) head_ += static_cast<char>(byte);
  cleaner_.add(byte);
}

bool is_separator(std::uint8_t byte) {
  const std::uint8_t low = byte & 0x7F;
  return (low >= 0x09 && low <= 0x0D) || low == 0x20;
}

std::optional<Token> read_token(TextReader& reader) {
  int byte = reader.next_byte();
  while (byte >= 0 && is_separator(static_cast<std::uint8_t>(byte))) byte = reader.next_byte();
  if (byte < 0) return std::nullopt;

  Token token;
  while (byte >= 0 && !is_separator(static_cast<std::uint8_t>(byte))) {
    token.add(static_cast<std::uint8_t>(byte));
    byte = reader.next_byte();
  }
  return token;
}

}  // namespace viruvu::wordlist
