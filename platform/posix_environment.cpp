// The environment of a POSIX (Linux) host: getenv, kill(pid, 0) and
// gethostname.

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/environment.h"

namespace viruvu::platform {
namespace {

class PosixEnvironment final : public Environment {
 public:
  std::optional<std::string> variable(std::string_view name) const override {
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
  }

  // Signal 0 is only asked about, never sent. A number of no single
  // process (0 and below name groups of them) lives as none.
  bool process_lives(std::uint64_t id) const override {
    if (id == 0 || id > static_cast<std::uint64_t>(INT_MAX)) return false;
    return ::kill(static_cast<pid_t>(id), 0) == 0 || errno == EPERM;
  }

  std::string machine_name() const override {
    char name[HOST_NAME_MAX + 1] = {};
    if (::gethostname(name, sizeof name - 1) != 0) return {};
    return name;
  }

  std::vector<HomeLayout> home_layouts() const override {
    return {HomeLayout::linux_desktop, HomeLayout::macos};
  }
};

}  // namespace

const Environment& host_environment() {
  static const PosixEnvironment environment;
  return environment;
}

}  // namespace viruvu::platform
