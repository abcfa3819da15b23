#include "wordlist/code_page.h"

#include <algorithm>

#include "wordlist/utf8_reader.h"

namespace viruvu::wordlist {
namespace {

// The code point of a UTF-8 character; nothing for text of more than one
// character, of none, or that is not UTF-8.
std::optional<char32_t> single_code_point(std::string_view character) {
  if (character.empty() || utf8_length(character.front()) != character.size() ||
      !is_utf8(character)) {
    return std::nullopt;
  }
  return code_point_of(character);
}

}  // namespace

std::optional<CodePage> CodePage::load(int number) {
  const auto converter = platform::open_converter(platform::Charset::code_page(number));
  if (!converter) return std::nullopt;
  std::array<std::string, 256> characters;
  for (std::size_t byte = 0; byte < characters.size(); ++byte) {
    const auto character = converter->to_utf8(std::string(1, static_cast<char>(byte)));
    if (!character) return std::nullopt;  // every byte of a dictionary must show as a character
    characters[byte] = *character;
  }
  return CodePage(number, characters);
}

// Where two bytes stand for one character, the first is its byte.
CodePage::CodePage(int number, const std::array<std::string, 256>& characters)
    : number_(number), characters_(characters) {
  low_bytes_.fill(-1);
  for (int byte = 255; byte >= 0; --byte) {
    const auto code_point = single_code_point(characters_[static_cast<std::size_t>(byte)]);
    keeps_ascii_ = keeps_ascii_ && (byte >= 0x80 || code_point == static_cast<char32_t>(byte));
    if (!code_point) continue;  // no character of a text can be it
    if (*code_point < low_bytes_.size()) {
      low_bytes_[*code_point] = static_cast<std::int16_t>(byte);
    } else {
      high_bytes_.emplace_back(*code_point, static_cast<std::uint8_t>(byte));
    }
  }
  std::sort(high_bytes_.begin(), high_bytes_.end());
}

std::optional<std::uint8_t> CodePage::byte_of(char32_t code_point) const {
  if (code_point < low_bytes_.size()) {
    const std::int16_t byte = low_bytes_[code_point];
    if (byte < 0) return std::nullopt;
    return static_cast<std::uint8_t>(byte);
  }
  const auto found = std::lower_bound(high_bytes_.begin(), high_bytes_.end(),
                                      std::pair<char32_t, std::uint8_t>(code_point, 0));
  if (found == high_bytes_.end() || found->first != code_point) return std::nullopt;
  return found->second;
}

std::optional<std::uint8_t> CodePage::byte_of(std::string_view character) const {
  const auto code_point = single_code_point(character);
  if (!code_point) return std::nullopt;
  return byte_of(*code_point);
}

// Bytes that are no UTF-8 have no bytes in a code page.
bool CodePage::encode(std::string_view text, std::string& bytes) const {
  if (keeps(text)) {
    bytes.assign(text);
    return true;
  }
  bytes.clear();
  for (std::size_t at = 0; at < text.size();) {
    const auto lead = static_cast<std::uint8_t>(text[at]);
    std::optional<char32_t> code_point = lead;  // ASCII
    if (lead < 0x80) {
      ++at;
    } else {
      code_point = next_code_point(text, at);
    }
    const auto byte = code_point ? byte_of(*code_point) : std::nullopt;
    if (!byte) return false;
    bytes += static_cast<char>(*byte);
  }
  return true;
}

void CodePage::decode(std::string_view bytes, std::string& text) const {
  if (keeps(bytes)) {
    text.assign(bytes);
    return;
  }
  const auto character = [&](char byte) -> const std::string& {
    return characters_[static_cast<std::uint8_t>(byte)];
  };
  std::size_t size = 0;
  for (const char byte : bytes) size += character(byte).size();
  text.resize(size);
  char* next = text.data();
  for (const char byte : bytes)
    next = std::copy(character(byte).begin(), character(byte).end(), next);
}

}  // namespace viruvu::wordlist
