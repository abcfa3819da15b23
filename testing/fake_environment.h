#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/environment.h"

namespace viruvu::testing {

// Test double: the environment a test makes up, its variables, the
// processes that live and the machine's name, and the layouts of the homes
// it looks in, all of them unless told otherwise.
class FakeEnvironment final : public platform::Environment {
 public:
  std::optional<std::string> variable(std::string_view name) const override {
    const auto found = variables.find(std::string(name));
    if (found == variables.end() || found->second.empty()) return std::nullopt;
    return found->second;
  }
  bool process_lives(std::uint64_t id) const override { return live.contains(id); }
  std::string machine_name() const override { return machine; }
  std::vector<platform::HomeLayout> home_layouts() const override { return layouts; }

  std::map<std::string, std::string> variables;
  std::set<std::uint64_t> live;
  std::string machine = "here";
  std::vector<platform::HomeLayout> layouts = {platform::HomeLayout::linux_desktop,
                                               platform::HomeLayout::windows,
                                               platform::HomeLayout::macos};
};

}  // namespace viruvu::testing
