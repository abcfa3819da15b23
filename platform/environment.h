#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace viruvu::platform {

// The systems whose homes a user's programs lay out their lists in: the
// places `--find` looks for them differ by system.
enum class HomeLayout { linux_desktop, windows, macos };

// What the system tells a program about where it runs: its environment,
// which processes live, and the machine's name. One file per host, behind
// this interface, chosen by CMake; tests give their own.
class Environment {
 public:
  virtual ~Environment() = default;

  // The value of the environment variable `name`; none when it is not set
  // or empty.
  virtual std::optional<std::string> variable(std::string_view name) const = 0;

  // Whether the process numbered `id` lives on this machine. A process that
  // is there but may not be asked about (another user's) lives.
  virtual bool process_lives(std::uint64_t id) const = 0;

  // The machine's name, as the system gives it to programs; empty when it
  // gives none.
  virtual std::string machine_name() const = 0;

  // The layouts of the homes on this host: a Linux home may hold a macOS
  // home's folders too, as one copied or mounted from a Mac does.
  virtual std::vector<HomeLayout> home_layouts() const = 0;
};

// The host's own.
const Environment& host_environment();

}  // namespace viruvu::platform
