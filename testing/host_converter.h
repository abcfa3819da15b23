#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace viruvu::testing {

// The host's converter, called directly, to check the program's code pages
// against: iconv on POSIX, the code page functions on Windows. Nothing when
// it refuses the conversion.
std::optional<std::string> host_decode(int code_page, std::string_view bytes);  // to UTF-8
std::optional<std::string> host_encode(int code_page, std::string_view utf8);   // from UTF-8
bool host_finds_utf8(std::string_view text);  // whether the text is all UTF-8

}  // namespace viruvu::testing
