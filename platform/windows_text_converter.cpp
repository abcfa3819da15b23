// Text conversion on Windows: the code page functions, with UTF-16 the
// system's own text, and IsNormalizedString and NormalizeString for
// composition.

#include <windows.h>

#include <algorithm>
#include <cstdlib>

#include "platform/text_converter.h"
#include "platform/windows_text.h"

namespace viruvu::platform {
namespace {

// The Windows code page of a charset of single bytes, by the name
// converters know it by: UTF-8, the ISO-8859 parts, KOI8-R and KOI8-U, the
// Windows and DOS code pages by their numbers; none for a charset Windows
// has no code page for.
std::optional<UINT> code_page_of(const std::string& name) {
  struct Named {
    std::string_view name;
    UINT code_page;
  };
  constexpr Named kNamed[] = {{"UTF-8", CP_UTF8}, {"KOI8-R", 20866}, {"KOI8-U", 21866}};
  for (const auto& named : kNamed) {
    if (name == named.name) return named.code_page;
  }
  // ISO-8859-1 is 28591, and so on; CP850 and WINDOWS-1252 by their numbers.
  struct Numbered {
    std::string_view prefix;
    UINT base;
  };
  constexpr Numbered kNumbered[] = {{"ISO-8859-", 28590}, {"WINDOWS-", 0}, {"CP", 0}};
  for (const auto& numbered : kNumbered) {
    if (!name.starts_with(numbered.prefix)) continue;
    const char* digits = name.c_str() + numbered.prefix.size();
    char* end = nullptr;
    const auto number = std::strtoul(digits, &end, 10);
    const UINT code_page = numbered.base + static_cast<UINT>(number);
    if (end != digits && *end == '\0' && number != 0 && ::IsValidCodePage(code_page)) {
      return code_page;
    }
  }
  return std::nullopt;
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

// UTF-16 in either byte order: the system's own wide text, its bytes
// swapped or not.
class Utf16Converter final : public TextConverter {
 public:
  explicit Utf16Converter(bool little) : little_(little) {}

  std::optional<std::string> to_utf8(std::string_view bytes) override {
    if (bytes.size() % 2 != 0) return std::nullopt;
    std::wstring wide(bytes.size() / 2, L'\0');
    for (std::size_t i = 0; i < wide.size(); ++i) {
      const auto first = static_cast<unsigned char>(bytes[2 * i]);
      const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
      wide[i] = static_cast<wchar_t>(little_ ? first | second << 8 : first << 8 | second);
    }
    return strict_utf8(wide);
  }

  std::optional<std::string> from_utf8(std::string_view utf8) override {
    const auto wide = strict_wide(utf8, CP_UTF8);
    if (!wide) return std::nullopt;
    std::string bytes;
    for (const wchar_t unit : *wide) {
      const char low = static_cast<char>(unit & 0xFF);
      const char high = static_cast<char>(unit >> 8 & 0xFF);
      bytes += little_ ? low : high;
      bytes += little_ ? high : low;
    }
    return bytes;
  }

 private:
  bool little_;
};

// Whether `wide` holds a C1 control character (U+0080 to U+009F).
bool holds_c1_control(const std::wstring& wide) {
  return std::any_of(wide.begin(), wide.end(), [](wchar_t c) { return c >= 0x80 && c <= 0x9F; });
}

// A charset of single bytes, through its Windows code page. The ANSI code
// pages (1250 to 1258) give each byte they leave undefined (Windows-1252's
// 0x81, 0x8D, 0x8F, 0x90, 0x9D) the C1 control of its value, where other
// hosts' converters know no character for it: such a byte, and such a
// control, are refused here too, so that a list reads alike everywhere.
class CodePageConverter final : public TextConverter {
 public:
  explicit CodePageConverter(UINT code_page)
      : code_page_(code_page), ansi_(code_page >= 1250 && code_page <= 1258) {}

  std::optional<std::string> to_utf8(std::string_view bytes) override {
    const auto wide = strict_wide(bytes, code_page_);
    if (!wide || (ansi_ && holds_c1_control(*wide))) return std::nullopt;
    return strict_utf8(*wide);
  }

  std::optional<std::string> from_utf8(std::string_view utf8) override {
    const auto wide = strict_wide(utf8, CP_UTF8);
    if (!wide || (ansi_ && holds_c1_control(*wide))) return std::nullopt;
    if (wide->empty()) return std::string();
    BOOL lossy = FALSE;
    const int size = static_cast<int>(wide->size());
    std::string bytes(wide->size() * 2, '\0');
    const int length =
        ::WideCharToMultiByte(code_page_, WC_NO_BEST_FIT_CHARS, wide->data(), size, bytes.data(),
                              static_cast<int>(bytes.size()), nullptr, &lossy);
    if (length <= 0 || lossy) return std::nullopt;
    bytes.resize(static_cast<std::size_t>(length));
    return bytes;
  }

 private:
  UINT code_page_;
  bool ansi_;
};

}  // namespace

std::unique_ptr<TextConverter> open_converter(const Charset& charset) {
  switch (charset.units()) {
    case CodeUnits::utf16_le:
      return std::make_unique<Utf16Converter>(true);
    case CodeUnits::utf16_be:
      return std::make_unique<Utf16Converter>(false);
    case CodeUnits::utf32_le:
    case CodeUnits::utf32_be:
      return nullptr;
    case CodeUnits::bytes:
      break;
  }
  const auto code_page = code_page_of(charset.name());
  if (!code_page) return nullptr;
  return std::make_unique<CodePageConverter>(*code_page);
}

bool compose(std::string& utf8) {
  if (is_ascii(utf8)) return true;
  const auto wide = strict_wide(utf8, CP_UTF8);
  if (!wide) return false;
  const int size = static_cast<int>(wide->size());
  if (::IsNormalizedString(NormalizationC, wide->data(), size)) return true;
  // NFC can lengthen a text (U+FB2C becomes three units): ask for the size
  // first, and again should the estimate still fall short.
  int room = ::NormalizeString(NormalizationC, wide->data(), size, nullptr, 0);
  for (int tries = 0; room > 0 && tries < 4; ++tries) {
    std::wstring out(static_cast<std::size_t>(room), L'\0');
    const int length = ::NormalizeString(NormalizationC, wide->data(), size, out.data(), room);
    if (length > 0) {
      out.resize(static_cast<std::size_t>(length));
      utf8 = narrow(out);
      return true;
    }
    if (::GetLastError() != ERROR_INSUFFICIENT_BUFFER) return false;
    room = -length;
  }
  return false;
}

}  // namespace viruvu::platform
