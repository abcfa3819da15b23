// The host's converter on Windows: the code page functions.

#include <windows.h>

#include "testing/host_converter.h"

namespace viruvu::testing {
namespace {

std::optional<std::wstring> to_wide(unsigned code_page, std::string_view bytes, DWORD flags) {
  std::wstring wide(bytes.size() * 2 + 2, L'\0');
  const int length =
      ::MultiByteToWideChar(code_page, flags, bytes.data(), static_cast<int>(bytes.size()),
                            wide.data(), static_cast<int>(wide.size()));
  if (length <= 0) return std::nullopt;
  wide.resize(static_cast<std::size_t>(length));
  return wide;
}

std::optional<std::string> from_wide(unsigned code_page, const std::wstring& wide) {
  std::string bytes(wide.size() * 4 + 4, '\0');
  BOOL used_default = FALSE;
  const bool utf8 = code_page == CP_UTF8;
  const int length = ::WideCharToMultiByte(
      code_page, utf8 ? 0 : WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()),
      bytes.data(), static_cast<int>(bytes.size()), nullptr, utf8 ? nullptr : &used_default);
  if (length <= 0 || used_default) return std::nullopt;
  bytes.resize(static_cast<std::size_t>(length));
  return bytes;
}

std::optional<std::string> convert(unsigned from, unsigned to, std::string_view bytes) {
  const auto wide = to_wide(from, bytes, MB_ERR_INVALID_CHARS);
  if (!wide) return std::nullopt;
  return from_wide(to, *wide);
}

}  // namespace

std::optional<std::string> host_decode(int code_page, std::string_view bytes) {
  return convert(static_cast<unsigned>(code_page), CP_UTF8, bytes);
}

std::optional<std::string> host_encode(int code_page, std::string_view utf8) {
  return convert(CP_UTF8, static_cast<unsigned>(code_page), utf8);
}

bool host_finds_utf8(std::string_view text) {
  return text.empty() || to_wide(CP_UTF8, text, MB_ERR_INVALID_CHARS).has_value();
}

}  // namespace viruvu::testing
