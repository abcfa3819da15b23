#include "platform/temporary_name.h"

#include <random>
#include <string_view>

namespace viruvu::platform {

std::string temporary_name(const std::string& target) {
  static std::mt19937 generator{std::random_device{}()};
  static constexpr std::string_view kCharacters = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::uniform_int_distribution<std::size_t> pick(0, kCharacters.size() - 1);
  std::string name = target + ".tmp-";
  for (int i = 0; i < 6; ++i) name += kCharacters[pick(generator)];
  return name;
}

}  // namespace viruvu::platform
