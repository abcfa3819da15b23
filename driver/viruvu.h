#pragma once

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/environment.h"
#include "platform/file_system.h"

namespace viruvu::driver {

// The whole program: `arguments` are the command line, the program name
// first; `environment` tells where the user's programs keep their lists
// (--find, --everywhere). Returns the exit status.
int run_viruvu(const std::vector<std::string>& arguments, platform::Console& console,
               platform::FileSystem& file_system,
               const platform::Environment& environment = platform::host_environment());

}  // namespace viruvu::driver
