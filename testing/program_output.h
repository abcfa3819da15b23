#pragma once

#include <string>
#include <string_view>

namespace viruvu::testing {

// A file of `directory` as the program names it: directory, backslash,
// name.
std::string shown_path(std::string_view directory, std::string_view name);

// A path of the program's own form as the line on standard error names it:
// as the system knows it, each backslash a slash on POSIX.
std::string as_system_path(std::string_view path);
// A file of `directory` so named.
std::string system_path(std::string_view directory, std::string_view name);

// The last line of the program's output, without its line end, and without
// "Is this what you want? " in front of it: the answer a user types is no
// part of the output, so the text after the question goes on on its line.
std::string last_line_of(std::string_view output);

}  // namespace viruvu::testing
