#include "wordlist/byte_source.h"

#include <algorithm>
#include <span>

namespace viruvu::wordlist {

platform::Transfer FileBytes::read_into(std::span<std::uint8_t> into) {
  if (offset_ < last_offset_) {
    const std::uint64_t before_last = last_offset_ - offset_;
    return file_.read_at(offset_, into.first(std::min<std::uint64_t>(into.size(), before_last)));
  }
  const std::uint64_t at = offset_ - last_offset_;
  if (at >= last_.size()) return file_.read_at(offset_, into);  // past them: the file grew
  const std::size_t count = std::min<std::size_t>(into.size(), last_.size() - at);
  std::copy_n(last_.begin() + static_cast<std::ptrdiff_t>(at), count, into.begin());
  return {.bytes = count};
}

bool FileBytes::refill(std::size_t wanted) {
  if (position_ > 0) {  // what is left of the chunk moves to its start
    std::copy(chunk_.begin() + static_cast<std::ptrdiff_t>(position_),
              chunk_.begin() + static_cast<std::ptrdiff_t>(size_), chunk_.begin());
    size_ -= position_;
    position_ = 0;
  }
  if (chunk_.size() > kChunkBytes && size_ <= kChunkBytes) {  // bytes held ahead were taken
    chunk_.resize(kChunkBytes);
    chunk_.shrink_to_fit();
  }
  while (!ended_ && size_ < wanted) {
    const platform::Transfer transfer = read_into(std::span(chunk_).subspan(size_));
    size_ += transfer.bytes;
    offset_ += transfer.bytes;
    failed_ = transfer.error;
    ended_ = transfer.error || transfer.bytes == 0;
  }
  return size_ > 0;
}

bool FileBytes::read_on() {
  if (chunk_.size() - size_ < kChunkBytes)
    chunk_.resize(std::max(2 * chunk_.size(), size_ + kChunkBytes));
  const std::size_t before = size_;
  while (!ended_ && size_ == before) {
    const platform::Transfer transfer = read_into(std::span(chunk_).subspan(size_));
    size_ += transfer.bytes;
    offset_ += transfer.bytes;
    failed_ = transfer.error;
    ended_ = transfer.error || transfer.bytes == 0;
  }
  return size_ > before;
}

std::string FileBytes::last(std::size_t count) {
  const auto length = file_.length_when_opened();
  if (!length) return {};
  const std::uint64_t start = *length - std::min<std::uint64_t>(count, *length);
  // Those read ahead already, from `start` or from where the bytes ahead
  // begin, up to where they end.
  const std::uint64_t ahead_from = std::max(start, offset());
  std::string bytes(ahead().substr(
      static_cast<std::size_t>(std::min<std::uint64_t>(ahead_from - offset(), ahead().size()))));
  if (ended_ || offset_ >= *length) return bytes;
  last_offset_ = std::max(start, offset_);
  std::uint8_t piece[kChunkBytes];
  for (std::uint64_t at = last_offset_; at < *length;) {
    const std::size_t most =
        static_cast<std::size_t>(std::min<std::uint64_t>(*length - at, sizeof piece));
    const platform::Transfer transfer = file_.read_at(at, std::span(piece, most));
    last_.append(reinterpret_cast<const char*>(piece), transfer.bytes);
    at += transfer.bytes;
    if (transfer.error) {
      failed_ = ended_ = true;
      return {};
    }
    if (transfer.bytes == 0) break;  // it became shorter
  }
  return bytes + last_;
}

std::string_view FileBytes::peek(std::size_t count) {
  count = std::min(count, kChunkBytes);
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
