// The command line as Windows keeps it, in UTF-16, so that any name a user
// types arrives whole whatever the console's code page.

#include <windows.h>
// shellapi.h needs windows.h first.
#include <shellapi.h>

#include "platform/command_line.h"
#include "platform/windows_text.h"

namespace viruvu::platform {

std::vector<std::string> command_line(int argc, char** argv) {
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (wide == nullptr) return std::vector<std::string>(argv, argv + argc);
  std::vector<std::string> arguments;
  for (int i = 0; i < count; ++i) arguments.push_back(narrow(wide[i]));
  ::LocalFree(wide);
  return arguments;
}

std::optional<std::string> path_before_kept_quote(std::string_view text) {
  const auto quote = text.find('"');
  if (quote == 0 || quote == std::string_view::npos) return std::nullopt;
  return std::string(text.substr(0, quote));
}

}  // namespace viruvu::platform
