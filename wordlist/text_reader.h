#pragma once

#include <cstdint>

#include "wordlist/byte_source.h"

namespace viruvu::wordlist {

// Reads a text file the way PERSONAL.LEX is read, in text mode: every CR
// byte is removed, and a 0x1A byte ends the data, so neither it nor
// anything after it is read.
class TextReader final : public ByteSource {
 public:
  explicit TextReader(platform::File& file, std::uint64_t start = 0)
      : bytes_(file, start), last_offset_(start) {}

  int next_byte() override;

  // True when reading the file failed; the data then ended early.
  bool failed() const { return bytes_.failed(); }
  std::string failure() const { return bytes_.failure(); }

  // The line the byte read last is on, counting from 1.
  std::size_t line() const { return line_; }

  // Where in the file the byte read last stands, or, once the data has
  // ended, where it ended: at its Ctrl-Z, or at the end of the file.
  std::uint64_t offset() const { return last_offset_; }

 private:
  FileBytes bytes_;
  std::uint64_t last_offset_;
  std::size_t line_ = 1;
  bool after_line_end_ = false;
  bool ended_ = false;
};

}  // namespace viruvu::wordlist
