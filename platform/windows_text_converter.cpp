// Text conversion on Windows: the code page functions, with UTF-16 the
// system's own text, and NormalizeString for composition.

#include <windows.h>

#include <algorithm>

#include "platform/text_converter.h"
#include "platform/windows_text.h"

namespace viruvu::platform {
namespace {

UINT code_page_of(Encoding encoding) { return encoding == Encoding::latin1 ? 28591 : 1252; }

// UTF-16 in the byte order of `encoding`, as the system's wide text.
std::optional<std::wstring> wide_of(std::string_view bytes, Encoding encoding) {
  if (bytes.size() % 2 != 0) return std::nullopt;
  std::wstring wide(bytes.size() / 2, L'\0');
  const bool little = encoding == Encoding::utf16_le;
  for (std::size_t i = 0; i < wide.size(); ++i) {
    const auto first = static_cast<unsigned char>(bytes[2 * i]);
    const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
    wide[i] = static_cast<wchar_t>(little ? first | second << 8 : first << 8 | second);
  }
  return wide;
}

std::string bytes_of(const std::wstring& wide, Encoding encoding) {
  std::string bytes;
  const bool little = encoding == Encoding::utf16_le;
  for (const wchar_t unit : wide) {
    const char low = static_cast<char>(unit & 0xFF);
    const char high = static_cast<char>(unit >> 8 & 0xFF);
    bytes += little ? low : high;
    bytes += little ? high : low;
  }
  return bytes;
}

std::optional<std::string> strict_utf8(const std::wstring& wide) {
  if (wide.empty()) return std::string();
  const int size = static_cast<int>(wide.size());
  const int length = ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), size,
                                           nullptr, 0, nullptr, nullptr);
  if (length <= 0) return std::nullopt;
  return narrow(wide);
}

std::optional<std::wstring> strict_wide(std::string_view text, UINT code_page) {
  if (text.empty()) return std::wstring();
  const int size = static_cast<int>(text.size());
  const int length =
      ::MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
  if (length <= 0) return std::nullopt;
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, text.data(), size, wide.data(), length);
  return wide;
}

bool is_utf16(Encoding encoding) {
  return encoding == Encoding::utf16_le || encoding == Encoding::utf16_be;
}

}  // namespace

std::optional<std::string> to_utf8(std::string_view bytes, Encoding from) {
  const auto wide = is_utf16(from) ? wide_of(bytes, from) : strict_wide(bytes, code_page_of(from));
  if (!wide) return std::nullopt;
  return strict_utf8(*wide);
}

std::optional<std::string> from_utf8(std::string_view utf8, Encoding to) {
  const auto wide = strict_wide(utf8, CP_UTF8);
  if (!wide) return std::nullopt;
  if (is_utf16(to)) return bytes_of(*wide, to);
  if (wide->empty()) return std::string();
  BOOL lossy = FALSE;
  const UINT code_page = code_page_of(to);
  const int size = static_cast<int>(wide->size());
  std::string bytes(wide->size() * 2, '\0');
  const int length =
      ::WideCharToMultiByte(code_page, WC_NO_BEST_FIT_CHARS, wide->data(), size, bytes.data(),
                            static_cast<int>(bytes.size()), nullptr, &lossy);
  if (length <= 0 || lossy) return std::nullopt;
  bytes.resize(static_cast<std::size_t>(length));
  return bytes;
}

std::optional<std::string> composed(std::string_view utf8) {
  const auto wide = strict_wide(utf8, CP_UTF8);
  if (!wide) return std::nullopt;
  if (wide->empty()) return std::string();
  const int size = static_cast<int>(wide->size());
  // Composition makes a text shorter, or leaves it as long as it was.
  std::wstring out(wide->size() + 16, L'\0');
  const int length = ::NormalizeString(NormalizationC, wide->data(), size, out.data(),
                                       static_cast<int>(out.size()));
  if (length <= 0) return std::nullopt;
  out.resize(static_cast<std::size_t>(length));
  return narrow(out);
}

}  // namespace viruvu::platform
