#pragma once

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/file_system.h"

namespace viruvu::driver {

// The whole program: `arguments` are the command line, the program name
// first. Returns the exit status.
int run_viruvu(const std::vector<std::string>& arguments, platform::Console& console,
               platform::FileSystem& file_system);

}  // namespace viruvu::driver
