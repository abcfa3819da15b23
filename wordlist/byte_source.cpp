#include "wordlist/byte_source.h"

#include <algorithm>
#include <span>

namespace viruvu::wordlist {

bool FileBytes::refill(std::size_t wanted) {
  if (position_ > 0) {  // what is left of the chunk moves to its start
    std::copy(chunk_.begin() + static_cast<std::ptrdiff_t>(position_),
              chunk_.begin() + static_cast<std::ptrdiff_t>(size_), chunk_.begin());
    size_ -= position_;
    position_ = 0;
  }
  while (!ended_ && size_ < wanted) {
    const platform::Transfer transfer = file_.read_at(offset_, std::span(chunk_).subspan(size_));
    size_ += transfer.bytes;
    offset_ += transfer.bytes;
    failed_ = transfer.error;
    ended_ = transfer.error || transfer.bytes == 0;
  }
  return size_ > 0;
}

std::string_view FileBytes::peek(std::size_t count) {
  count = std::min(count, chunk_.size());
  if (size_ - position_ < count) refill(count);
  return {reinterpret_cast<const char*>(chunk_.data() + position_),
          std::min(count, size_ - position_)};
}

std::string_view FileBytes::take(std::size_t most) {
  if (position_ == size_ && !refill(1)) return {};
  const std::size_t count = std::min(most, size_ - position_);
  const std::string_view taken(reinterpret_cast<const char*>(chunk_.data() + position_), count);
  position_ += count;
  return taken;
}

platform::Failure FileBytes::failure() const {
  return failed_ ? file_.failure() : platform::Failure();
}

}  // namespace viruvu::wordlist
