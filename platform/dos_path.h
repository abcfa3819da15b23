#pragma once

#include <string>
#include <string_view>

namespace viruvu::platform {

// The program names files as its users write them: a directory, a backslash
// and the file name. The backslash is always inserted, even after a directory
// that already ends with one.
std::string join_path(std::string_view directory, std::string_view file_name);

// The same path as the host's file system wants it. On POSIX every backslash
// becomes a slash (a doubled one is harmless there); on Windows the path
// stays as it is.
std::string host_path(std::string_view path);

}  // namespace viruvu::platform
