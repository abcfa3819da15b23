#include <windows.h>
// bcrypt.h needs windows.h first.
#include <bcrypt.h>

#include <cstdio>
#include <vector>

#include "platform/md5.h"

namespace viruvu::platform {

struct Md5::State {
  BCRYPT_ALG_HANDLE algorithm = nullptr;
  BCRYPT_HASH_HANDLE hash = nullptr;
};

Md5::Md5() : state_(std::make_unique<State>()) {
  ::BCryptOpenAlgorithmProvider(&state_->algorithm, BCRYPT_MD5_ALGORITHM, nullptr, 0);
  if (state_->algorithm) {
    ::BCryptCreateHash(state_->algorithm, &state_->hash, nullptr, 0, nullptr, 0, 0);
  }
}

Md5::~Md5() {
  if (state_->hash) ::BCryptDestroyHash(state_->hash);
  if (state_->algorithm) ::BCryptCloseAlgorithmProvider(state_->algorithm, 0);
}

void Md5::add(std::string_view bytes) {
  if (!state_->hash || bytes.empty()) return;
  std::vector<UCHAR> copy(bytes.begin(), bytes.end());
  ::BCryptHashData(state_->hash, copy.data(), static_cast<ULONG>(copy.size()), 0);
}

std::string Md5::hex() {
  UCHAR digest[16] = {};
  if (state_->hash) ::BCryptFinishHash(state_->hash, digest, sizeof digest, 0);
  std::string text;
  for (const UCHAR byte : digest) {
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02x", byte);
    text += pair;
  }
  return text;
}

}  // namespace viruvu::platform
