/*
 * Computes MD5 digests with Nettle: the constructor starts the hash, add() feeds it bytes in call
 * order, and finish() writes the digest and always returns true.
 */
#include <nettle/md5.h>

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

bool Md5::finish(Digest& digest) {
  static_assert(sizeof(Digest) == MD5_DIGEST_SIZE);
  md5_digest(&state_->context, digest.size(), digest.data());
  return true;
}

}  // namespace viruvu::platform
