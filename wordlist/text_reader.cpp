#include "wordlist/text_reader.h"

namespace viruvu::wordlist {
namespace {

constexpr std::uint8_t kCarriageReturn = 0x0D;
constexpr std::uint8_t kEndOfData = 0x1A;

}  // namespace

bool TextReader::refill() {
  const platform::Transfer transfer = file_.read_at(offset_, chunk_);
  if (transfer.error || transfer.bytes == 0) {
    failed_ = transfer.error;
    return false;
  }
  offset_ += transfer.bytes;
  position_ = 0;
  size_ = transfer.bytes;
  return true;
}

int TextReader::next_byte() {
  while (!ended_) {
    if (position_ == size_ && !refill()) break;
    const std::uint8_t byte = chunk_[position_++];
    if (byte == kEndOfData) break;
    if (byte != kCarriageReturn) return byte;
  }
  ended_ = true;
  return -1;
}

}  // namespace viruvu::wordlist
