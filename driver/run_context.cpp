#include "driver/run_context.h"

namespace viruvu::driver {

void report(platform::Console& console, std::string_view text, std::string_view value) {
  std::string line(text);
  line += value;
  line += '\n';
  console.print(line);
}

void report(platform::Console& console, std::string_view text, int value) {
  report(console, text, std::to_string(value));
}

}  // namespace viruvu::driver
