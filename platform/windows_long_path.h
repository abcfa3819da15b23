#pragma once

#include <string>

namespace viruvu::platform {

// The form of `path` that Windows takes at any length. A path whose full
// form fits in MAX_PATH stays as it is. A longer one becomes that full form
// (from GetFullPathNameW, which makes it absolute, turns "/" into "\" and
// resolves "." and "..") behind the prefix that lifts the limit: "\\?\" for
// a drive, "\\?\UNC\" for a share. Windows takes such a path literally, so
// nothing is left for it to resolve. A path already in that form stays, and
// so does a device's ("\\.\NUL").
std::wstring long_path_form(const std::wstring& path);

// The path as GetFullPathNameW makes it, or the path itself if it cannot.
std::wstring full_path(const std::wstring& path);

}  // namespace viruvu::platform
