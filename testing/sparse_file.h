#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/file.h"

namespace viruvu::testing {

// A file of the given bytes that goes on, as a sparse file does, in NUL
// bytes up to `length`, which opening it told; it counts the bytes read. It
// takes no writes.
class SparseFile final : public platform::File {
 public:
  SparseFile(std::string bytes, std::uint64_t length)
      : bytes_(std::move(bytes)), length_(std::max<std::uint64_t>(length, bytes_.size())) {}

  platform::Transfer read_at(std::uint64_t offset, std::span<std::uint8_t> buffer) override {
    if (offset >= length_) return {};
    const auto count =
        static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), length_ - offset));
    for (std::size_t i = 0; i < count; ++i) {
      buffer[i] = offset + i < bytes_.size() ? static_cast<std::uint8_t>(bytes_[offset + i]) : 0;
    }
    bytes_read += count;
    return {.bytes = count};
  }
  platform::Transfer write_at(std::uint64_t, std::span<const std::uint8_t>) override {
    return {.error = true};
  }
  std::optional<std::uint64_t> length_when_opened() const override { return length_; }

  std::uint64_t bytes_read = 0;

 private:
  std::string bytes_;
  std::uint64_t length_;
};

}  // namespace viruvu::testing
