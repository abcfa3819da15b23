#include "wordlist/tokens.h"

#include <algorithm>

#include "wordlist/utf8_reader.h"

namespace viruvu::wordlist {
namespace {

bool is_printable(std::uint8_t byte) { return byte > 0x20 && byte < 0x7F; }

// A character of two bytes, a lead of 0xC2 to 0xDF and a continuation; NEL
// is C2 85.
bool is_two_byte_letter(std::uint8_t lead, std::uint8_t next) {
  return lead >= 0xC2 && lead <= 0xDF && (next & 0xC0) == 0x80 && !(lead == 0xC2 && next == 0x85);
}

}  // namespace

bool is_separator(std::uint8_t byte) {
  const std::uint8_t low = byte & 0x7F;
  return (low >= 0x09 && low <= 0x0D) || low == 0x20;
}

bool is_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A && c != 0x2007) || c == 0x2028 || c == 0x2029 || c == 0x205F ||
         c == 0x3000;
}

std::size_t token_run(std::string_view text, TokenText kind) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  std::size_t at = 0;
  while (at < text.size()) {
    if (is_printable(bytes[at])) {
      ++at;
    } else if (kind == TokenText::utf8 && at + 1 < text.size() &&
               is_two_byte_letter(bytes[at], bytes[at + 1])) {
      at += 2;
    } else {
      break;
    }
  }
  return at;
}

void Token::start() {
  head_size_ = 0;
  cleaner_.clear();
}

void Token::add(std::string_view character) {
  add_to_head(character);
  cleaner_.add(character);
}

void Token::add_run(std::string_view characters) {
  add_to_head(characters);
  cleaner_.add_run(characters);
}

bool Token::starts_with(std::string_view prefix) const {
  return std::string_view(head_.data(), head_size_).starts_with(prefix);
}

Word Token::word() {
  return Word{.text = std::move(cleaner_).word(),
              .controls_dropped = cleaner_.controls_dropped(),
              .as_given = cleaner_.given()};
}

void Token::add_to_head(std::string_view bytes) {
  const std::size_t taken = std::min(bytes.size(), kHeadBytes - head_size_);
  std::copy_n(bytes.begin(), taken, head_.begin() + head_size_);
  head_size_ += taken;
}

void cut_words(std::string_view text, Token& token, const std::function<void(Word)>& take) {
  bool in_word = false;
  const auto add = [&](auto&& adding) {
    if (!in_word) token.start();
    in_word = true;
    adding();
  };
  for (std::size_t at = 0; at < text.size();) {
    if (const std::size_t run = token_run(text.substr(at), TokenText::utf8)) {
      add([&] { token.add_run(text.substr(at, run)); });
      at += run;
      continue;
    }
    const std::string_view character = text.substr(at, utf8_length(text[at]));
    at += character.size();
    if (!is_white_space(code_point_of(character))) {
      add([&] { token.add(character); });
    } else if (std::exchange(in_word, false)) {
      take(token.word());
    }
  }
  if (in_word) take(token.word());
}

}  // namespace viruvu::wordlist
