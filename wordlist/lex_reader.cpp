#include "wordlist/lex_reader.h"

namespace viruvu::wordlist {

// One token, whatever its length: its first bytes as they stand in the
// list, to recognise layout lines and dot commands by, and its cleaned word.
class LexReader::Token {
 public:
  explicit Token(Text text)
      : cleaner_(text == Text::bytes ? kCleanedWordBytes : 4 * kCleanedWordBytes) {}

  // One byte of a list of bytes, or one character of a UTF-8 list.
  void add(std::string_view character) {
    head_.append(character.substr(0, kHeadBytes - std::min(head_.size(), kHeadBytes)));
    cleaner_.add(character);
  }

  // Whether the token begins with `prefix` (ASCII, at most 8 bytes), which
  // UTF-8 and the code pages share.
  bool starts_with(std::string_view prefix) const { return head_.starts_with(prefix); }

  Word word() const {
    return Word{.text = cleaner_.word(), .controls_dropped = cleaner_.controls_dropped()};
  }

 private:
  static constexpr std::size_t kHeadBytes = 8;

  std::string head_;
  WordCleaner cleaner_;
};

bool is_separator(std::uint8_t byte) {
  const std::uint8_t low = byte & 0x7F;
  return (low >= 0x09 && low <= 0x0D) || low == 0x20;
}

bool is_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A && c != 0x2007) || c == 0x2028 || c == 0x2029 || c == 0x205F ||
         c == 0x3000;
}

std::optional<LexReader::Token> LexReader::next_token_of_bytes() {
  int byte = text_.next_byte();
  while (byte >= 0 && is_separator(static_cast<std::uint8_t>(byte))) byte = text_.next_byte();
  if (byte < 0) return std::nullopt;

  token_start_ = text_.offset();
  Token token(mode_);
  while (byte >= 0 && !is_separator(static_cast<std::uint8_t>(byte))) {
    const char c = static_cast<char>(byte);
    token.add(std::string_view(&c, 1));
    byte = text_.next_byte();
  }
  return token;
}

std::optional<LexReader::Token> LexReader::next_token_of_utf8() {
  auto character = utf8_.next();
  while (character && is_white_space(character->code_point)) character = utf8_.next();
  if (!character) return std::nullopt;

  token_start_ = text_.offset() + 1 - character->bytes.size();
  Token token(mode_);
  while (character && !is_white_space(character->code_point)) {
    token.add(character->bytes);
    character = utf8_.next();
  }
  if (utf8_.invalid()) return std::nullopt;
  return token;
}

std::optional<LexReader::Token> LexReader::next_token() {
  return mode_ == Text::bytes ? next_token_of_bytes() : next_token_of_utf8();
}

std::string LexReader::failure() const {
  if (text_.failed()) {
    const std::string reason = text_.failure();
    return reason.empty() ? "it could not be read to its end" : reason;
  }
  if (utf8_.invalid()) return "line " + std::to_string(text_.line()) + " is not UTF-8 text";
  return {};
}

ListShape LexReader::shape() const {
  return {.words_end = words_end_, .line_end = "\r\n", .first_line_end = 0, .words = words_};
}

// The list ends at a "..LAYOUT" token followed by one beginning with "000"
// (or by none), or where the text ends.
std::optional<Word> LexReader::next() {
  while (!finished_) {
    std::optional<Token> token = next_token();
    if (token && token->starts_with("..LAYOUT")) {
      const std::uint64_t layout = token_start_;
      token = next_token();
      if (!token || token->starts_with("000")) {
        words_end_ = layout;
        finished_ = true;
        return std::nullopt;
      }
      continue;
    }
    if (!token) break;
    if (token->starts_with("..")) continue;
    ++words_;
    return token->word();
  }
  if (!finished_) words_end_ = text_.offset();
  finished_ = true;
  return std::nullopt;
}

}  // namespace viruvu::wordlist
