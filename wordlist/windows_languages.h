#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace viruvu::wordlist {

// A language as Windows names it in the folder of its spelling list
// ("en-US") and by its number (LCID) in the list's first line.
struct WindowsLanguage {
  std::string_view tag;
  unsigned number;
};

// The languages of Windows' own spelling lists that a new list may be
// written for, in the order of their tags.
std::span<const WindowsLanguage> windows_languages();

// The number of the language `tag` names, in any case and with "_" for
// "-" (fr_FR); none for a tag the table lacks.
std::optional<unsigned> windows_language_number(std::string_view tag);

}  // namespace viruvu::wordlist
