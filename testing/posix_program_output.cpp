#include "testing/program_output.h"

namespace viruvu::testing {

std::string as_system_path(std::string_view path) {
  std::string system(path);
  for (char& c : system) {
    if (c == '\\') c = '/';
  }
  return system;
}

}  // namespace viruvu::testing
