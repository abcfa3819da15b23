#include "wordlist/read_token.h"

namespace viruvu::wordlist {

void Token::add_head(std::string_view bytes) {
  head_.append(bytes.substr(0, kHeadBytes - std::min(head_.size(), kHeadBytes)));
}

void Token::add(std::uint8_t byte) {
  add_head(std::string_view(reinterpret_cast<const char*>(&byte), 1));
  cleaner_.add(byte);
}

void Token::add(const Utf8Character& character, std::optional<std::uint8_t> byte) {
  add_head(character.bytes);
  if (text_.size() + character.bytes.size() <= kTextBytes) text_ += character.bytes;
  if (byte) {
    cleaner_.add(*byte);
  } else {
    in_code_page_ = false;
  }
}

bool is_separator(std::uint8_t byte) {
  const std::uint8_t low = byte & 0x7F;
  return (low >= 0x09 && low <= 0x0D) || low == 0x20;
}

bool is_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A && c != 0x2007) || c == 0x2028 || c == 0x2029 || c == 0x205F ||
         c == 0x3000;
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

std::optional<Token> read_token(Utf8Reader& reader, const CodePage& code_page) {
  auto character = reader.next();
  while (character && is_white_space(character->code_point)) character = reader.next();
  if (!character) return std::nullopt;

  Token token;
  while (character && !is_white_space(character->code_point)) {
    token.add(*character, code_page.byte_of(character->bytes));
    character = reader.next();
  }
  if (reader.invalid()) return std::nullopt;
  return token;
}

}  // namespace viruvu::wordlist
