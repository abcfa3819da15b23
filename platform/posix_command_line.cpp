#include "platform/command_line.h"

namespace viruvu::platform {

std::vector<std::string> command_line(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

std::optional<std::string> path_before_kept_quote(std::string_view) { return std::nullopt; }

}  // namespace viruvu::platform
