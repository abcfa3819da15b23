#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace viruvu::testing {

// The host's own code pages, to check the program's against: on POSIX the
// charmaps of its locales, read apart from the converter the program calls;
// on Windows the code page functions. Nothing where a byte or character has
// no counterpart.
std::optional<std::string> host_decode(int code_page, std::string_view bytes);  // to UTF-8
std::optional<std::string> host_encode(int code_page, std::string_view utf8);   // from UTF-8
bool host_finds_utf8(std::string_view text);  // whether the text is all UTF-8

}  // namespace viruvu::testing
