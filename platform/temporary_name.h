#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace viruvu::platform {

// How many names a replacement tries before it gives up.
inline constexpr int kTemporaryNameAttempts = 100;

// A name for the new file that is to replace the file `name` (a name in a
// directory, UTF-8): that name followed by ".tmp-" and six random
// characters of [a-z0-9], so that an interrupted run's leftover is easy to
// recognise. When that would be longer than `longest` bytes, the file system's
// limit for a name, the part taken from `name` is shortened, never inside a
// character.
std::string temporary_name(const std::string& name, std::size_t longest);

// Whether `name` is such a name: one a run that was killed left behind.
bool is_temporary_name(std::string_view name);

}  // namespace viruvu::platform
