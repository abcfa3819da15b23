#include <windows.h>
// bcrypt.h needs windows.h first.
#include <bcrypt.h>

#include <vector>

#include "platform/md5.h"

namespace viruvu::platform {

// Every BCrypt call's status is kept: one that failed makes the digest
// unknown rather than wrong.
struct Md5::State {
  BCRYPT_ALG_HANDLE algorithm = nullptr;
  BCRYPT_HASH_HANDLE hash = nullptr;
  bool failed = false;

  void check(NTSTATUS status) { failed = failed || !BCRYPT_SUCCESS(status); }
};

Md5::Md5() : state_(std::make_unique<State>()) {
  state_->check(
      ::BCryptOpenAlgorithmProvider(&state_->algorithm, BCRYPT_MD5_ALGORITHM, nullptr, 0));
  if (!state_->failed) {
    state_->check(::BCryptCreateHash(state_->algorithm, &state_->hash, nullptr, 0, nullptr, 0, 0));
  }
}

Md5::~Md5() {
  if (state_->hash) ::BCryptDestroyHash(state_->hash);
  if (state_->algorithm) ::BCryptCloseAlgorithmProvider(state_->algorithm, 0);
}

void Md5::add(std::string_view bytes) {
  if (state_->failed || bytes.empty()) return;
  std::vector<UCHAR> copy(bytes.begin(), bytes.end());
  state_->check(::BCryptHashData(state_->hash, copy.data(), static_cast<ULONG>(copy.size()), 0));
}

bool Md5::finish(Digest& digest) {
  if (state_->failed) return false;
  state_->check(::BCryptFinishHash(state_->hash, digest.data(), digest.size(), 0));
  return !state_->failed;
}

}  // namespace viruvu::platform
