#include "platform/command_line.h"

namespace viruvu::platform {

std::vector<std::string> command_line(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

}  // namespace viruvu::platform
