#pragma once

#include <array>
#include <cstdint>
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

// The bytes of a string.
class StringBytes final : public ByteSource {
 public:
  explicit StringBytes(std::string_view bytes) : bytes_(bytes) {}
  int next_byte() override {
    return next_ < bytes_.size() ? static_cast<std::uint8_t>(bytes_[next_++]) : -1;
  }

 private:
  std::string_view bytes_;
  std::size_t next_ = 0;
};

// The bytes of a file from offset `start`, as they stand, read in chunks.
class FileBytes final : public ByteSource {
 public:
  explicit FileBytes(platform::File& file, std::uint64_t start = 0) : file_(file), offset_(start) {}

  int next_byte() override {
    if (position_ == size_ && !refill()) return -1;
    return chunk_[position_++];
  }

  // True when reading the file failed; the bytes then ended early.
  bool failed() const { return failed_; }

  // Why reading failed, in the system's words, when it says.
  std::string failure() const { return file_.failure(); }

  // Where in the file the next byte comes from.
  std::uint64_t offset() const { return offset_ - (size_ - position_); }

 private:
  bool refill();

  platform::File& file_;
  std::array<std::uint8_t, 4096> chunk_;
  std::size_t position_ = 0;  // in chunk_
  std::size_t size_ = 0;      // bytes in chunk_
  std::uint64_t offset_;      // in the file, of the byte after chunk_
  bool failed_ = false;
  bool ended_ = false;
};

}  // namespace viruvu::wordlist
