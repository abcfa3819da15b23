#include "wordlist/byte_source.h"

namespace viruvu::wordlist {

bool FileBytes::refill() {
  if (ended_) return false;
  const platform::Transfer transfer = file_.read_at(offset_, chunk_);
  if (transfer.error || transfer.bytes == 0) {
    failed_ = transfer.error;
    ended_ = true;
    return false;
  }
  offset_ += transfer.bytes;
  position_ = 0;
  size_ = transfer.bytes;
  return true;
}

}  // namespace viruvu::wordlist
