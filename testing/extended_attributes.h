#pragma once

#include <map>
#include <string>

namespace viruvu::testing {

// POSIX: every extended attribute of the file at `path` (its access control
// list among them, as system.posix_acl_access), by name, with its value.
std::map<std::string, std::string> extended_attributes(const std::string& path);

}  // namespace viruvu::testing
