#pragma once

#include <array>
#include <optional>
#include <string>

namespace viruvu::platform {

// What each of the 256 bytes of a DOS code page (437, 850, ...) stands for,
// as the UTF-8 text of one character, by the host's own converter: iconv on
// POSIX, the code page functions on Windows. Nothing when the host cannot
// convert that code page, or cannot convert one of its bytes.
std::optional<std::array<std::string, 256>> code_page_characters(int code_page);

}  // namespace viruvu::platform
