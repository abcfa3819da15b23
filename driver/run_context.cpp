#include "driver/run_context.h"

#include <algorithm>

#include "platform/dos_path.h"

namespace viruvu::driver {
namespace {

bool same_name_in_any_case(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  return std::ranges::equal(a, b, {}, lower, lower);
}

// The path of the file `name` in `directory`, as locate_files() tells; false
// after saying so when more than one file matches. The directory's listing
// decides, since on some systems the file system itself ignores case and
// only the listing tells a file's own name.
bool locate(RunContext& run, const std::string& directory, std::string_view name,
            std::string& path) {
  path = platform::join_path(directory, name);
  std::vector<std::string> matches;
  for (const auto& entry : run.file_system.names_in(directory)) {
    if (entry == name) return true;
    if (same_name_in_any_case(entry, name))
      matches.push_back(platform::join_path(directory, entry));
  }
  std::sort(matches.begin(), matches.end());
  if (matches.size() == 1) path = matches.front();
  if (matches.size() <= 1) return true;

  std::string line = "More than one file matches " + path + ":";
  for (const auto& match : matches) line += " " + match;
  run.console.print(line + "\n");
  return false;
}

bool files_are_distinct(RunContext& run) {
  const auto dictionary = run.file_system.identify(run.dictionary_path);
  if (!dictionary || dictionary != run.file_system.identify(run.word_list_path)) return true;
  run.console.print(run.dictionary_path + " and " + run.word_list_path + " are the same file\n");
  return false;
}

}  // namespace

void report(platform::Console& console, std::string_view text, std::string_view value) {
  std::string line(text);
  line += value;
  line += '\n';
  console.print(line);
}

void report(platform::Console& console, std::string_view text, int value) {
  report(console, text, std::to_string(value));
}

void explain(platform::Console& console, std::string_view path, std::string_view reason) {
  if (reason.empty()) return;
  std::string line = "viruvu: ";
  line += path;
  line += ": ";
  line += reason;
  console.print_error(line);
}

bool locate_files(RunContext& run) {
  return locate(run, run.dictionary_directory, "QN.D02", run.dictionary_path) &&
         locate(run, run.word_list_directory, "PERSONAL.LEX", run.word_list_path) &&
         files_are_distinct(run);
}

}  // namespace viruvu::driver
