#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "platform/failure.h"
#include "platform/file.h"
#include "platform/replacement.h"

namespace viruvu::platform {

// A word list on its way between a standard stream and a temporary file of
// its own, which each host makes where it makes temporary files. The list
// is read more than once and written out of order (a count put in front at
// the end, a checksum read back), which a pipe or a terminal cannot do. It
// moves a block of a fixed size at a time, whatever the list's size.

// How much of a list is held in memory on its way in or out.
inline constexpr std::size_t kStreamBlock = 64 * 1024;

// The temporary file a list is held in. Its failures say where it is, so
// that a full temporary directory is not taken for a full disk behind the
// stream.
class HeldFile final : public File {
 public:
  HeldFile(std::unique_ptr<File> file, std::string directory)
      : file_(std::move(file)), directory_(std::move(directory)) {}

  Transfer read_at(std::uint64_t offset, std::span<std::uint8_t> buffer) override {
    return file_->read_at(offset, buffer);
  }
  Transfer write_at(std::uint64_t offset, std::span<const std::uint8_t> data) override {
    const Transfer written = file_->write_at(offset, data);
    length_ = std::max(length_, offset + written.bytes);
    return written;
  }
  Failure failure() const override {
    const Failure reason = file_->failure();
    return reason.empty() ? reason : Failure::of_held_copy(reason, directory_);
  }
  // As long as the copy written into it, as the run is handed it.
  std::optional<std::uint64_t> length_when_opened() const override { return length_; }

 private:
  std::unique_ptr<File> file_;
  std::string directory_;
  std::uint64_t length_ = 0;
};

// What one read of a stream brought: bytes (none at its end), or the
// reason it failed.
struct Received {
  std::size_t bytes = 0;
  Failure failure;
};
using Receive = std::function<Received(std::span<std::uint8_t>)>;

// Everything `receive` brings, up to the end of the stream, copied into
// `held`, which is empty. The reason when a read or a write fails.
Failure copy_in(const Receive& receive, File& held);

// A new file for a stream: `held`, until commit() gives it whole to `send`,
// a block at a time, and then has `finish` make it durable where the
// stream allows. Each returns the reason it failed, or none.
class StreamOutput final : public Replacement {
 public:
  using Send = std::function<Failure(std::span<const std::uint8_t>)>;
  using Finish = std::function<Failure()>;

  StreamOutput(std::unique_ptr<File> held, Send send, Finish finish)
      : held_(std::move(held)), send_(std::move(send)), finish_(std::move(finish)) {}

  File& file() override { return *held_; }
  bool commit() override;
  Failure failure() const override { return failure_.empty() ? held_->failure() : failure_; }

 private:
  std::unique_ptr<File> held_;
  Send send_;
  Finish finish_;
  Failure failure_;
};

}  // namespace viruvu::platform
