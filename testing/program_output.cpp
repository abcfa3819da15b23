#include "testing/program_output.h"

namespace viruvu::testing {

std::string shown_path(std::string_view directory, std::string_view name) {
  return std::string(directory) + "\\" + std::string(name);
}

std::string system_path(std::string_view directory, std::string_view name) {
  return as_system_path(shown_path(directory, name));
}

std::string last_line_of(std::string_view output) {
  if (output.ends_with('\n')) output.remove_suffix(1);
  const auto start = output.rfind('\n');
  std::string_view line = start == std::string_view::npos ? output : output.substr(start + 1);
  constexpr std::string_view kQuestion = "Is this what you want? ";
  if (line.starts_with(kQuestion)) line.remove_prefix(kQuestion.size());
  return std::string(line);
}

}  // namespace viruvu::testing
