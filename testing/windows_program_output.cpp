#include "testing/program_output.h"

namespace viruvu::testing {

std::string as_system_path(std::string_view path) { return std::string(path); }

}  // namespace viruvu::testing
