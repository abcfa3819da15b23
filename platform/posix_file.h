#pragma once

#include <string>

#include "platform/file.h"
#include "platform/posix_descriptor.h"

namespace viruvu::platform {

// An open regular file of a POSIX host: a read is one pread, a write pwrite
// carried on until whole or failed, with no buffer in between.
class PosixFile final : public File {
 public:
  explicit PosixFile(Descriptor fd, std::optional<std::uint64_t> length = std::nullopt)
      : fd_(std::move(fd)), length_(length) {}

  Transfer read_at(std::uint64_t offset, std::span<std::uint8_t> buffer) override;
  Transfer write_at(std::uint64_t offset, std::span<const std::uint8_t> data) override;
  Failure failure() const override { return failure_; }
  std::optional<std::uint64_t> length_when_opened() const override { return length_; }

  int fd() const { return fd_.get(); }
  bool close() { return fd_.close(); }
  // The descriptor, for a lock to take (posix_file_lock.h).
  Descriptor& descriptor() { return fd_; }

 private:
  Descriptor fd_;
  std::optional<std::uint64_t> length_;
  std::string failure_;
};

}  // namespace viruvu::platform
