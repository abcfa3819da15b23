/*
 * Builds and recognises temporary names from one shared separator, suffix length and character
 * set, so a change to any of these also changes which leftovers are recognised.
 */
#include "platform/temporary_name.h"

#include <random>
#include <string_view>

namespace viruvu::platform {
namespace {

constexpr std::string_view kSeparator = ".tmp-";
constexpr std::size_t kRandomCharacters = 6;
constexpr std::string_view kCharacters = "abcdefghijklmnopqrstuvwxyz0123456789";

bool is_continuation_byte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The longest start of `name` of at most `bytes` bytes that ends between
// two characters.
std::string_view cut(std::string_view name, std::size_t bytes) {
  if (name.size() <= bytes) return name;
  while (bytes > 0 && is_continuation_byte(name[bytes])) --bytes;
  return name.substr(0, bytes);
}

// The start of `name` that leaves room for `suffix` bytes in `longest`.
std::string kept_part(const std::string& name, std::size_t longest, std::size_t suffix) {
  // The sizes are unsigned, so a `longest` of 8 less a suffix of 11 would wrap round to a huge
  // limit; zero keeps nothing of the name instead.
  return std::string(cut(name, longest > suffix ? longest - suffix : 0));
}

}  // namespace

std::string temporary_name(const std::string& name, std::size_t longest) {
  static std::mt19937 generator{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, kCharacters.size() - 1);
  const std::size_t suffix = kSeparator.size() + kRandomCharacters;
  std::string temporary = kept_part(name, longest, suffix);
  temporary += kSeparator;
  for (std::size_t i = 0; i < kRandomCharacters; ++i) temporary += kCharacters[pick(generator)];
  return temporary;
}

bool is_temporary_name(std::string_view name) {
  const std::size_t suffix = kSeparator.size() + kRandomCharacters;
  // Keeps the subtraction below from wrapping for a name shorter than the suffix.
  if (name.size() < suffix) return false;
  const std::string_view end = name.substr(name.size() - suffix);
  return end.starts_with(kSeparator) &&
         end.substr(kSeparator.size()).find_first_not_of(kCharacters) == std::string_view::npos;
}

}  // namespace viruvu::platform
