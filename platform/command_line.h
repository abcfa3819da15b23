#pragma once

#include <string>
#include <vector>

namespace viruvu::platform {

// The program's command line as UTF-8 strings, the program name first. On
// Windows it is read as UTF-16 from the system, so that any name a user
// types arrives whole whatever the code page; elsewhere it is `argv`.
std::vector<std::string> command_line(int argc, char** argv);

}  // namespace viruvu::platform
