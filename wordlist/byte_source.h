#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
// each read asking for what the chunk lacks, and each byte read from the
// file once: bytes looked at ahead of their turn (the file's last ones, or
// all that lie ahead) are held until they are taken. A read the system
// cuts short is carried on by the next; only a read that brings nothing
// ends the file, and one that fails ends it early, which failed() then
// tells.
class FileBytes final : public ByteSource {
 public:
  explicit FileBytes(platform::File& file, std::uint64_t start = 0)
      : file_(file), chunk_(kChunkBytes), offset_(start) {}

  int next_byte() override {
    if (position_ == size_ && !refill(1)) return -1;
    return chunk_[position_++];
  }

  platform::File& file() const { return file_; }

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

  // Reads another chunk onto the bytes ahead, all of which are held until
  // taken; false once the file has ended (or failed) and none came.
  bool read_on();

  // The last bytes of the file as it was opened, `count` at most, read
  // now where they are not ahead already and held until they are taken;
  // none when the file does not tell its length, or they could not be
  // read (failed() then tells).
  std::string last(std::size_t count);

  // True when reading the file failed; the bytes then ended early.
  bool failed() const { return failed_; }

  // Why reading failed, in the system's words; empty when it did not fail,
  // or the system does not say.
  platform::Failure failure() const;

  // Where in the file the next byte comes from.
  std::uint64_t offset() const { return offset_ - (size_ - position_); }

 private:
  static constexpr std::size_t kChunkBytes = 8192;

  // Reads until the chunk holds `wanted` bytes from `position_` on, or the
  // file ends. False when it holds none.
  bool refill(std::size_t wanted);
  // One read into `into` at `offset_`, from the last bytes where they are
  // held already; never of a byte held.
  platform::Transfer read_into(std::span<std::uint8_t> into);

  platform::File& file_;
  std::vector<std::uint8_t> chunk_;  // a chunk, or more while bytes are held ahead
  std::size_t position_ = 0;         // in chunk_
  std::size_t size_ = 0;             // bytes in chunk_
  std::uint64_t offset_;             // in the file, of the byte after chunk_
  // The file's last bytes, once read, from `last_offset_` on.
  std::string last_;
  std::uint64_t last_offset_ = UINT64_MAX;
  bool failed_ = false;
  bool ended_ = false;
};

}  // namespace viruvu::wordlist
