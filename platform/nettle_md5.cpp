#include <nettle/md5.h>

#include <cstdio>

#include "platform/md5.h"

namespace viruvu::platform {

struct Md5::State {
  md5_ctx context;
};

Md5::Md5() : state_(std::make_unique<State>()) { md5_init(&state_->context); }
Md5::~Md5() = default;

void Md5::add(std::string_view bytes) {
  md5_update(&state_->context, bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
}

std::string Md5::hex() {
  std::uint8_t digest[MD5_DIGEST_SIZE];
  md5_digest(&state_->context, sizeof digest, digest);
  std::string text;
  for (const std::uint8_t byte : digest) {
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02x", byte);
    text += pair;
  }
  return text;
}

}  // namespace viruvu::platform
