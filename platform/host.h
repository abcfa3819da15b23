#pragma once

#include <string_view>

namespace viruvu::platform {

// The line end of the host's own text files.
#ifdef _WIN32
inline constexpr std::string_view kNativeLineEnd = "\r\n";
#else
inline constexpr std::string_view kNativeLineEnd = "\n";
#endif

}  // namespace viruvu::platform
