#pragma once

#include <algorithm>
#include <string_view>

namespace viruvu::platform {

// Whether `text` is ASCII: no ASCII character has a decomposition or
// combines with another.
inline bool is_ascii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; });
}

// Whether `a` and `b` are the same but for the case of ASCII letters, as
// names of files, formats and charsets are compared.
inline bool same_in_any_case(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  // (std::equal, as the browser build's library has no std::ranges::equal)
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace viruvu::platform
