#include "platform/dos_path.h"

#include <algorithm>

namespace viruvu::platform {

std::string join_path(std::string_view directory, std::string_view file_name) {
  std::string path(directory);
  path += '\\';
  path += file_name;
  return path;
}

std::string host_path(std::string_view path) {
  std::string host(path);
#ifndef _WIN32
  std::replace(host.begin(), host.end(), '\\', '/');
#endif
  return host;
}

}  // namespace viruvu::platform
