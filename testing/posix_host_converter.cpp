// The host's own description of its code pages on POSIX: the charmaps of
// its locales (/usr/share/i18n/charmaps/IBM850.gz and the like), read
// here line by line. They are data of their own, kept apart from the
// converter the program calls, so the check does not ask that converter
// to judge itself.

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <regex>

#include "testing/host_converter.h"

namespace viruvu::testing {
namespace {

using Table = std::map<std::uint8_t, char32_t>;  // byte to character

// The characters of the code page's bytes, from lines such as
// "<U00E9>     /x82         LATIN SMALL LETTER E WITH ACUTE"; empty when
// the host has no charmap for it.
Table read_charmap(int code_page) {
  Table table;
  const std::string command =
      "gzip -dc /usr/share/i18n/charmaps/IBM" + std::to_string(code_page) + ".gz 2>/dev/null";
  const std::unique_ptr<FILE, int (*)(FILE*)> in(::popen(command.c_str(), "r"), ::pclose);
  if (!in) return table;
  static const std::regex line(R"(^<U([0-9A-F]{4,8})>\s+/x([0-9a-f]{2})\s)");
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, in.get())) {
    std::cmatch match;
    if (!std::regex_search(buffer, match, line)) continue;
    const auto byte = static_cast<std::uint8_t>(std::stoi(match[2].str(), nullptr, 16));
    table.emplace(byte, static_cast<char32_t>(std::stoul(match[1].str(), nullptr, 16)));
  }
  return table;
}

const Table& charmap(int code_page) {
  static std::map<int, Table> tables;
  auto found = tables.find(code_page);
  if (found == tables.end()) found = tables.emplace(code_page, read_charmap(code_page)).first;
  return found->second;
}

// UTF-8 as its definition has it: the shortest form of a scalar value.
std::string utf8_of(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

// The characters of `text`, or nothing where it is not UTF-8: an overlong
// form, a surrogate, a value past U+10FFFF or a sequence cut short.
std::optional<std::u32string> characters_of(std::string_view text) {
  std::u32string characters;
  for (std::size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const int length = lead < 0x80       ? 1
                       : lead >> 5 == 6  ? 2
                       : lead >> 4 == 14 ? 3
                       : lead >> 3 == 30 ? 4
                                         : 0;
    if (length == 0 || at + length > text.size()) return std::nullopt;
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
      const auto next = static_cast<unsigned char>(text[at + i]);
      if (next >> 6 != 2) return std::nullopt;
      c = (c << 6) | (next & 0x3F);
    }
    if (utf8_of(c).size() != static_cast<std::size_t>(length) || (c >= 0xD800 && c <= 0xDFFF) ||
        c > 0x10FFFF) {
      return std::nullopt;
    }
    characters += c;
    at += length;
  }
  return characters;
}

}  // namespace

std::optional<std::string> host_decode(int code_page, std::string_view bytes) {
  const Table& table = charmap(code_page);
  std::string out;
  for (const char byte : bytes) {
    const auto found = table.find(static_cast<std::uint8_t>(byte));
    if (found == table.end()) return std::nullopt;
    out += utf8_of(found->second);
  }
  return out;
}

std::optional<std::string> host_encode(int code_page, std::string_view utf8) {
  const auto characters = characters_of(utf8);
  if (!characters) return std::nullopt;
  const Table& table = charmap(code_page);
  std::string out;
  for (const char32_t c : *characters) {
    const auto found = std::find_if(table.begin(), table.end(),
                                    [&](const auto& entry) { return entry.second == c; });
    if (found == table.end()) return std::nullopt;
    out += static_cast<char>(found->first);
  }
  return out;
}

bool host_finds_utf8(std::string_view text) { return characters_of(text).has_value(); }

}  // namespace viruvu::testing
