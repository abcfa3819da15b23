#pragma once

#include <algorithm>
#include <string>

#include "platform/file.h"

namespace viruvu::testing {

// A file of the given bytes that gives at most `piece` bytes a read, as a
// pipe or a slow disk may, so that whatever is read falls across every
// boundary of what a reader holds ahead. It takes no writes.
class PieceFile final : public platform::File {
 public:
  PieceFile(std::string bytes, std::size_t piece) : bytes_(std::move(bytes)), piece_(piece) {}

  platform::Transfer read_at(std::uint64_t offset, std::span<std::uint8_t> buffer) override {
    if (offset >= bytes_.size()) return {};
    const std::size_t count =
        std::min({buffer.size(), piece_, static_cast<std::size_t>(bytes_.size() - offset)});
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(offset), count, buffer.begin());
    return {.bytes = count};
  }
  platform::Transfer write_at(std::uint64_t, std::span<const std::uint8_t>) override {
    return {.error = true};
  }

 private:
  std::string bytes_;
  std::size_t piece_;
};

}  // namespace viruvu::testing
