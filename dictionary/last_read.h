#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/file.h"

namespace viruvu::dictionary {

// A file that is only read, and does not change meanwhile, with its last
// read kept: read_entry reads an entry's whole block, so listing the words
// of a block one by one would read that block again for each of them. A
// read that reported an error is not kept, so that it is tried again; a
// write drops the read kept.
class LastReadKept final : public platform::File {
 public:
  explicit LastReadKept(platform::File& file) : file_(file) {}

  platform::Transfer read_at(std::uint64_t offset, std::span<std::uint8_t> buffer) override;
  platform::Transfer write_at(std::uint64_t offset, std::span<const std::uint8_t> data) override;
  platform::Failure failure() const override { return file_.failure(); }
  std::optional<std::uint64_t> length_when_opened() const override {
    return file_.length_when_opened();
  }

 private:
  platform::File& file_;
  bool kept_ = false;
  std::uint64_t offset_ = 0;
  std::vector<std::uint8_t> bytes_;  // as many as were asked for
  platform::Transfer transfer_;
};

}  // namespace viruvu::dictionary
