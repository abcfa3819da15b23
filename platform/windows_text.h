#pragma once

// Windows speaks UTF-16; the program carries all text as UTF-8.

#include <string>
#include <string_view>

namespace viruvu::platform {

std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view utf16);

}  // namespace viruvu::platform
