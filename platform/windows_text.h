#pragma once

// Windows speaks UTF-16; the program carries all text as UTF-8.

#include <string>
#include <string_view>

namespace viruvu::platform {

std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view utf16);

// The system's own words for an error code (GetLastError()), in UTF-8,
// without a line end.
std::string system_reason(unsigned long error);

}  // namespace viruvu::platform
