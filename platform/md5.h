#pragma once

#include <memory>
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
  // The digest of everything added, as 32 lower-case hex digits.
  std::string hex();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace viruvu::platform
