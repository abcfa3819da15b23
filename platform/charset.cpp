#include "platform/charset.h"

#include <algorithm>

namespace viruvu::platform {
namespace {

struct Known {
  std::string_view name;
  std::string_view shown;
  CodeUnits units;
};

constexpr Known kUtf8{"UTF-8", "UTF-8", CodeUnits::bytes};
constexpr Known kUtf16Le{"UTF-16LE", "UTF-16", CodeUnits::utf16_le};
constexpr Known kUtf16Be{"UTF-16BE", "UTF-16", CodeUnits::utf16_be};
constexpr Known kUtf32Le{"UTF-32LE", "UTF-32", CodeUnits::utf32_le};
constexpr Known kUtf32Be{"UTF-32BE", "UTF-32", CodeUnits::utf32_be};
constexpr Known kLatin1{"ISO-8859-1", "ISO-8859-1", CodeUnits::bytes};
constexpr Known kWindows1252{"WINDOWS-1252", "Windows-1252", CodeUnits::bytes};

constexpr Known kTable[] = {kUtf8, kUtf16Le, kUtf16Be, kUtf32Le, kUtf32Be, kLatin1, kWindows1252};

// A name as the table's are compared: upper case, without dashes and
// underscores.
std::string plain_name(std::string_view name) {
  std::string plain;
  for (const char c : name) {
    if (c == '-' || c == '_') continue;
    plain += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return plain;
}

Charset of(const Known& known) { return {known.name, known.shown, known.units}; }

}  // namespace

std::size_t unit_bytes(CodeUnits units) {
  switch (units) {
    case CodeUnits::bytes:
      return 1;
    case CodeUnits::utf16_le:
    case CodeUnits::utf16_be:
      return 2;
    case CodeUnits::utf32_le:
    case CodeUnits::utf32_be:
      return 4;
  }
  return 1;
}

Charset Charset::utf8() { return of(kUtf8); }
Charset Charset::utf16_le() { return of(kUtf16Le); }
Charset Charset::utf16_be() { return of(kUtf16Be); }
Charset Charset::utf32_le() { return of(kUtf32Le); }
Charset Charset::utf32_be() { return of(kUtf32Be); }
Charset Charset::latin1() { return of(kLatin1); }
Charset Charset::windows_1252() { return of(kWindows1252); }

Charset Charset::code_page(int number) {
  const std::string name = "CP" + std::to_string(number);
  return {name, "code page " + std::to_string(number), CodeUnits::bytes};
}

Charset Charset::of_bytes(std::string_view name) {
  if (const auto known = named(name); known && known->units() == CodeUnits::bytes) return *known;
  std::string upper(name);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return {upper, name, CodeUnits::bytes};
}

std::optional<Charset> Charset::named(std::string_view name) {
  const std::string plain = plain_name(name);
  const auto known = std::find_if(std::begin(kTable), std::end(kTable),
                                  [&](const Known& k) { return plain_name(k.name) == plain; });
  if (known == std::end(kTable)) return std::nullopt;
  return of(*known);
}

}  // namespace viruvu::platform
