#include "platform/posix_directory_names.h"

#include <string_view>

namespace viruvu::platform {

std::vector<std::string> names_listed(DIR* listing) {
  std::vector<std::string> names;
  if (listing == nullptr) return names;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  ::closedir(listing);
  return names;
}

}  // namespace viruvu::platform
