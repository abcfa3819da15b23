#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace viruvu::platform {

// An MD5 digest of bytes given in pieces, by the host's own library (nettle
// on POSIX, BCrypt on Windows): the checksum some word lists carry.
class Md5 {
 public:
  Md5();
  ~Md5();
  Md5(const Md5&) = delete;
  Md5& operator=(const Md5&) = delete;

  void add(std::string_view bytes);

  // The digest of everything added before the first call, as 32 lower-case
  // hex digits, the same at every call. Nothing when the host's library
  // failed at any step: no checksum is better than a wrong one.
  std::optional<std::string> hex();

 private:
  using Digest = std::array<std::uint8_t, 16>;
  // The digest, from the host's library; false when it failed.
  bool finish(Digest& digest);

  struct State;
  std::unique_ptr<State> state_;
  bool finished_ = false;
  std::optional<std::string> hex_;
};

}  // namespace viruvu::platform
