#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace viruvu::platform {

// The program's command line as UTF-8 strings, the program name first. On
// Windows it is read as UTF-16 from the system, so that any name a user
// types arrives whole whatever the code page; elsewhere it is `argv`.
std::vector<std::string> command_line(int argc, char** argv);

// On Windows a backslash before a quote makes the quote part of the
// argument, so that a path typed in quotes and ending in a backslash,
// "C:\My Docs\wp\", keeps its closing quote (C:\My Docs\wp") and takes in
// the arguments after it; no Windows name holds a quote. The part of
// `text`, an argument or a path made from one, before its first quote: the
// path its user meant. Nothing when no quote follows a part of it, and
// always elsewhere, where a quote is a character of a name like any other.
std::optional<std::string> path_before_kept_quote(std::string_view text);

}  // namespace viruvu::platform
