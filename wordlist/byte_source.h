#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/file.h"

namespace viruvu::wordlist {

// Bytes one at a time, from wherever they come.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // The next byte, or -1 at the end. Once at the end, it stays there.
  virtual int next_byte() = 0;
};

// The bytes of a file from offset `start`, as they stand, read in chunks,
// each read asking for what the chunk lacks. A read the system cuts short
// is carried on by the next; only a read that brings nothing ends the file,
// and one that fails ends it early, which failed() then tells.
class FileBytes final : public ByteSource {
 public:
  explicit FileBytes(platform::File& file, std::uint64_t start = 0) : file_(file), offset_(start) {}

  int next_byte() override {
    if (position_ == size_ && !refill(1)) return -1;
    return chunk_[position_++];
  }

  // The next `count` bytes (at most a chunk), without taking them; fewer
  // only where the file ends, or where reading it failed.
  std::string_view peek(std::size_t count);

  // The next bytes, at least one and at most `most`, taken; none at the
  // end. They stay valid until the next call.
  std::string_view take(std::size_t most);

  // The bytes read ahead and not yet taken, without reading more: for
  // looking over many bytes at a time, taken then with take().
  std::string_view ahead() const {
    return {reinterpret_cast<const char*>(chunk_.data() + position_), size_ - position_};
  }

  // True when reading the file failed; the bytes then ended early.
  bool failed() const { return failed_; }

  // Why reading failed, in the system's words; empty when it did not fail,
  // or the system does not say.
  platform::Failure failure() const;

  // Where in the file the next byte comes from.
  std::uint64_t offset() const { return offset_ - (size_ - position_); }

 private:
  // Reads until the chunk holds `wanted` bytes from `position_` on, or the
  // file ends. False when it holds none.
  bool refill(std::size_t wanted);

  platform::File& file_;
  std::array<std::uint8_t, 8192> chunk_;
  std::size_t position_ = 0;  // in chunk_
  std::size_t size_ = 0;      // bytes in chunk_
  std::uint64_t offset_;      // in the file, of the byte after chunk_
  bool failed_ = false;
  bool ended_ = false;
};

}  // namespace viruvu::wordlist
