// The environment of a Windows host: GetEnvironmentVariableW, OpenProcess
// and GetComputerNameExW.

#include <windows.h>

#include <vector>

#include "platform/environment.h"
#include "platform/windows_text.h"

namespace viruvu::platform {
namespace {

class WindowsEnvironment final : public Environment {
 public:
  std::optional<std::string> variable(std::string_view name) const override {
    const std::wstring wide_name = widen(name);
    std::vector<wchar_t> value(256);
    for (;;) {
      const DWORD length = ::GetEnvironmentVariableW(wide_name.c_str(), value.data(),
                                                     static_cast<DWORD>(value.size()));
      if (length == 0) return std::nullopt;
      if (length < value.size()) return narrow(std::wstring_view(value.data(), length));
      value.resize(length);
    }
  }

  // A process that has ended but is still held open by another keeps an
  // exit code; one that may not be opened is there all the same.
  bool process_lives(std::uint64_t id) const override {
    if (id == 0 || id > MAXDWORD) return false;
    const HANDLE process =
        ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(id));
    if (process == nullptr) return ::GetLastError() == ERROR_ACCESS_DENIED;
    DWORD code = 0;
    const bool lives = ::GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
    ::CloseHandle(process);
    return lives;
  }

  std::string machine_name() const override {
    wchar_t name[MAX_COMPUTERNAME_LENGTH + 1];
    DWORD length = MAX_COMPUTERNAME_LENGTH + 1;
    if (!::GetComputerNameW(name, &length)) return {};
    return narrow(std::wstring_view(name, length));
  }

  std::vector<HomeLayout> home_layouts() const override { return {HomeLayout::windows}; }
};

}  // namespace

const Environment& host_environment() {
  static const WindowsEnvironment environment;
  return environment;
}

}  // namespace viruvu::platform
