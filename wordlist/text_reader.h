#pragma once

#include <array>
#include <cstdint>

#include "platform/file.h"

namespace viruvu::wordlist {

// Reads a text file the way the word list is read: every CR byte is removed,
// and a 0x1A byte ends the data, so neither it nor anything after it is
// read. Reads the file in chunks of its own, from offset `start`.
class TextReader {
 public:
  explicit TextReader(platform::File& file, std::uint64_t start = 0)
      : file_(file), offset_(start) {}

  // The next byte of the data, or -1 at its end. Once at the end, it stays
  // there.
  int next_byte();

  // True when reading the file failed; the data then ended early.
  bool failed() const { return failed_; }

 private:
  bool refill();

  platform::File& file_;
  std::array<std::uint8_t, 4096> chunk_;
  std::size_t position_ = 0;  // in chunk_
  std::size_t size_ = 0;      // bytes in chunk_
  std::uint64_t offset_;      // in the file, of the byte after chunk_
  bool ended_ = false;
  bool failed_ = false;
};

}  // namespace viruvu::wordlist
