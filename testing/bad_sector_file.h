#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/file.h"

namespace viruvu::testing {

// A file of fixed bytes, some of which the system cannot read: a read that
// reaches into them fails with "Input/output error", as a bad sector's
// does. It counts its reads, tells its length when `told`, and takes no
// writes.
class BadSectorFile final : public platform::File {
 public:
  explicit BadSectorFile(std::string bytes, std::uint64_t bad_start = 0, std::uint64_t bad_end = 0,
                         bool told = false)
      : bytes_(std::move(bytes)), bad_start_(bad_start), bad_end_(bad_end), told_(told) {}

  platform::Transfer read_at(std::uint64_t offset, std::span<std::uint8_t> buffer) override {
    ++reads;
    if (offset < bad_end_ && offset + buffer.size() > bad_start_) return {.error = true};
    if (offset >= bytes_.size()) return {};
    const std::size_t moved = std::min<std::size_t>(buffer.size(), bytes_.size() - offset);
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(offset), moved, buffer.begin());
    return {.bytes = moved};
  }
  platform::Transfer write_at(std::uint64_t, std::span<const std::uint8_t>) override {
    return {.error = true};
  }
  platform::Failure failure() const override { return "Input/output error"; }
  std::optional<std::uint64_t> length_when_opened() const override {
    if (!told_) return std::nullopt;
    return bytes_.size();
  }

  int reads = 0;

 private:
  std::string bytes_;
  std::uint64_t bad_start_;
  std::uint64_t bad_end_;
  bool told_;
};

}  // namespace viruvu::testing
