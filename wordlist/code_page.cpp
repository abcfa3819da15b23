#include "wordlist/code_page.h"

#include "platform/code_page_characters.h"

namespace viruvu::wordlist {

std::optional<CodePage> CodePage::load(int number) {
  const auto characters = platform::code_page_characters(number);
  if (!characters) return std::nullopt;
  return CodePage(number, *characters);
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
