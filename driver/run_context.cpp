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

bool files_are_distinct(RunContext& run) {
  const auto dictionary = run.file_system.identify(run.dictionary_path);
  if (!dictionary || dictionary != run.file_system.identify(run.word_list_path)) return true;
  report(run.console, run.dictionary_path + " and ", run.word_list_path + " are the same file");
  return false;
}

}  // namespace viruvu::driver
