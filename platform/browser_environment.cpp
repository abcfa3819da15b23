// The environment of a run in the page: the browser tells it nothing of the
// user's home or programs, so no variable is set and no list is found.

#include "platform/environment.h"

namespace viruvu::platform {
namespace {

class BrowserEnvironment final : public Environment {
 public:
  std::optional<std::string> variable(std::string_view) const override { return std::nullopt; }
  bool process_lives(std::uint64_t) const override { return false; }
  std::string machine_name() const override { return {}; }
  std::vector<HomeLayout> home_layouts() const override { return {}; }
};

}  // namespace

const Environment& host_environment() {
  static const BrowserEnvironment environment;
  return environment;
}

}  // namespace viruvu::platform
