#include "platform/md5.h"

#include <cstdio>

namespace viruvu::platform {

std::optional<std::string> Md5::hex() {
  if (finished_) return hex_;
  finished_ = true;
  Digest digest;
  if (!finish(digest)) return hex_;
  std::string text;
  for (const std::uint8_t byte : digest) {
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02x", byte);
    text += pair;
  }
  hex_ = text;
  return hex_;
}

}  // namespace viruvu::platform
