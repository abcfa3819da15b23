#pragma once

#include <dirent.h>

#include <string>
#include <vector>

namespace viruvu::platform {

// The names of the entries of an open directory listing (POSIX's, as the
// browser's file system has it too), but "." and "..", in no particular
// order; the listing is closed. None for no listing.
std::vector<std::string> names_listed(DIR* listing);

}  // namespace viruvu::platform
