#include "platform/stream_copy.h"

#include <vector>

namespace viruvu::platform {
Failure copy_in(const Receive& receive, File& held) {
  std::vector<std::uint8_t> block(kStreamBlock);
  for (std::uint64_t size = 0;;) {
    const Received received = receive(block);
    if (!received.failure.empty()) return received.failure;
    if (received.bytes == 0) return {};
    if (held.write_at(size, std::span(block).first(received.bytes)).bytes != received.bytes) {
      const Failure why = held.failure();
      return why.empty() ? Failure(Failure::Kind::held_copy_short) : why;
    }
    size += received.bytes;
  }
}

bool StreamOutput::commit() {
  std::vector<std::uint8_t> block(kStreamBlock);
  for (std::uint64_t offset = 0;;) {
    const Transfer read = held_->read_at(offset, block);
    if (read.error) {
      failure_ = held_->failure();
      if (failure_.empty()) failure_ = Failure(Failure::Kind::held_copy_short);
      return false;
    }
    if (read.bytes == 0) break;
    failure_ = send_(std::span(block).first(read.bytes));
    if (!failure_.empty()) return false;
    offset += read.bytes;
  }
  failure_ = finish_();
  return failure_.empty();
}

}  // namespace viruvu::platform
