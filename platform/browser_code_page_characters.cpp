// The code page's characters by the page's script (iconv-lite), one byte at
// a time.

#include "platform/browser_script.h"
#include "platform/code_page_characters.h"

namespace viruvu::platform {

std::optional<std::array<std::string, 256>> code_page_characters(int code_page) {
  const std::string name = "CP" + std::to_string(code_page);
  std::array<std::string, 256> characters;
  for (std::size_t byte = 0; byte < characters.size(); ++byte) {
    const char bytes[] = {static_cast<char>(byte)};
    auto character = script_to_utf8(name, std::string_view(bytes, 1));
    if (!character) return std::nullopt;
    characters[byte] = std::move(*character);
  }
  return characters;
}

}  // namespace viruvu::platform
