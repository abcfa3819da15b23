// The code page's characters by the Windows code page functions, one byte at
// a time.

#include <windows.h>

#include "platform/code_page_characters.h"
#include "platform/windows_text.h"

namespace viruvu::platform {

std::optional<std::array<std::string, 256>> code_page_characters(int code_page) {
  const auto number = static_cast<UINT>(code_page);
  if (!::IsValidCodePage(number)) return std::nullopt;
  std::array<std::string, 256> characters;
  for (int byte = 0; byte < 256; ++byte) {
    const char in = static_cast<char>(byte);
    wchar_t wide[2];
    const int length = ::MultiByteToWideChar(number, MB_ERR_INVALID_CHARS, &in, 1, wide, 2);
    if (length <= 0) return std::nullopt;
    characters[static_cast<std::size_t>(byte)] =
        narrow(std::wstring_view(wide, static_cast<std::size_t>(length)));
  }
  return characters;
}

}  // namespace viruvu::platform
