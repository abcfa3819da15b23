#include "wordlist/code_page.h"

#include "platform/text_converter.h"

namespace viruvu::wordlist {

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

CodePage::CodePage(int number, const std::array<std::string, 256>& characters)
    : number_(number), characters_(characters) {
  for (int byte = 0; byte < 256; ++byte) {
    bytes_.emplace(characters_[static_cast<std::size_t>(byte)], static_cast<std::uint8_t>(byte));
  }
}

std::optional<std::uint8_t> CodePage::byte_of(std::string_view character) const {
  const auto found = bytes_.find(character);
  if (found == bytes_.end()) return std::nullopt;
  return found->second;
}

}  // namespace viruvu::wordlist
