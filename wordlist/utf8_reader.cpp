#include "wordlist/utf8_reader.h"

#include <algorithm>

namespace viruvu::wordlist {
namespace {

// How a character whose first byte is `lead` goes on: its length, the code
// point bits of the lead byte, and the range its second byte must lie in
// (which rules out overlong forms, surrogates and code points past
// U+10FFFF). A length of 0 means no character starts with that byte.
struct Lead {
  int length;
  char32_t bits;
  std::uint8_t second_low = 0x80, second_high = 0xBF;
};

Lead lead_of(std::uint8_t lead) {
  if (lead < 0x80) return {1, lead};
  if (lead >= 0xC2 && lead <= 0xDF) return {2, lead & 0x1Fu};
  if (lead == 0xE0) return {3, 0, 0xA0, 0xBF};
  if (lead == 0xED) return {3, 0x0D, 0x80, 0x9F};
  if (lead >= 0xE1 && lead <= 0xEF) return {3, lead & 0x0Fu};
  if (lead == 0xF0) return {4, 0, 0x90, 0xBF};
  if (lead == 0xF4) return {4, 0x04, 0x80, 0x8F};
  if (lead >= 0xF1 && lead <= 0xF3) return {4, lead & 0x07u};
  return {0, 0};
}

// Whether `byte` may stand at `index` (1 to 3) of a character `lead` begins.
bool continues(const Lead& lead, int index, int byte) {
  const std::uint8_t low = index == 1 ? lead.second_low : 0x80;
  const std::uint8_t high = index == 1 ? lead.second_high : 0xBF;
  return byte >= low && byte <= high;
}

}  // namespace

std::size_t utf8_length(char lead) {
  const auto byte = static_cast<std::uint8_t>(lead);
  return byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
}

std::optional<char32_t> next_code_point(std::string_view text, std::size_t& at) {
  const Lead lead = lead_of(static_cast<std::uint8_t>(text[at]));
  if (lead.length == 0 || text.size() - at < static_cast<std::size_t>(lead.length)) {
    return std::nullopt;
  }
  char32_t code_point = lead.bits;
  for (int i = 1; i < lead.length; ++i) {
    const auto byte = static_cast<std::uint8_t>(text[at + i]);
    if (!continues(lead, i, byte)) return std::nullopt;
    code_point = (code_point << 6) | (byte & 0x3Fu);
  }
  at += static_cast<std::size_t>(lead.length);
  return code_point;
}

bool is_utf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    if (!next_code_point(text, at)) return false;
  }
  return true;
}

std::size_t utf8_prefix(std::string_view text, bool& invalid) {
  invalid = false;
  std::size_t at = 0;
  while (at < text.size()) {
    if (static_cast<std::uint8_t>(text[at]) < 0x80) {
      ++at;
      continue;
    }
    const Lead lead = lead_of(static_cast<std::uint8_t>(text[at]));
    const std::size_t present =
        std::min<std::size_t>(static_cast<std::size_t>(lead.length), text.size() - at);
    for (std::size_t i = 1; i < present; ++i) {
      if (!continues(lead, static_cast<int>(i), static_cast<std::uint8_t>(text[at + i]))) {
        invalid = true;
        return at;
      }
    }
    if (lead.length == 0) invalid = true;
    if (lead.length == 0 || present < static_cast<std::size_t>(lead.length)) return at;
    at += present;
  }
  return at;
}

void Utf8Check::add(std::string_view piece) {
  if (invalid_) return;
  if (!pending_.empty()) {
    const std::size_t taken =
        std::min(utf8_length(pending_.front()) - pending_.size(), piece.size());
    pending_.append(piece.substr(0, taken));
    piece.remove_prefix(taken);
    const std::size_t whole = utf8_prefix(pending_, invalid_);
    if (invalid_ || whole < pending_.size()) return;
    pending_.clear();
  }
  const std::size_t whole = utf8_prefix(piece, invalid_);
  if (!invalid_) pending_.assign(piece.substr(whole));
}

char32_t code_point_of(std::string_view character) {
  const auto lead = static_cast<std::uint8_t>(character.front());
  if (character.size() == 1) return lead;
  char32_t code_point = lead & (0x7Fu >> character.size());
  for (const char byte : character.substr(1)) {
    code_point = (code_point << 6) | (static_cast<std::uint8_t>(byte) & 0x3Fu);
  }
  return code_point;
}

std::optional<Utf8Character> Utf8Reader::fail() {
  invalid_ = true;
  return std::nullopt;
}

std::optional<Utf8Character> Utf8Reader::next() {
  if (invalid_) return std::nullopt;
  const int first = text_.next_byte();
  if (first < 0) return std::nullopt;
  const Lead lead = lead_of(static_cast<std::uint8_t>(first));
  if (lead.length == 0) return fail();

  Utf8Character character{.held = {static_cast<char>(first)}, .size = 1, .code_point = lead.bits};
  for (int i = 1; i < lead.length; ++i) {
    const int byte = text_.next_byte();
    if (!continues(lead, i, byte)) return fail();
    character.held[character.size++] = static_cast<char>(byte);
    character.code_point = (character.code_point << 6) | (static_cast<char32_t>(byte) & 0x3F);
  }
  return character;
}

}  // namespace viruvu::wordlist
