#pragma once

#include <cstdint>

#include "wordlist/byte_source.h"
#include "wordlist/tokens.h"

namespace viruvu::wordlist {

// Reads a text file the way PERSONAL.LEX is read, in text mode: every CR
// byte is removed, and a 0x1A byte ends the data, so neither it nor
// anything after it is read.
class TextReader final : public ByteSource {
 public:
  explicit TextReader(FileBytes& bytes) : bytes_(bytes), last_offset_(bytes.offset()) {}

  int next_byte() override;

  // The characters of a token that come next as a run (token_run(): no
  // space, no control, no CR, no Ctrl-Z), as many as are read ahead, taken
  // as next_byte() would take them one by one; none when the next byte
  // begins no such run, or is not read yet. The common bytes of a word
  // list, at the speed of bytes.
  std::string_view take_run(TokenText kind);

  // The line the byte read last is on, counting from 1.
  std::size_t line() const { return line_; }

  // Where in the file the byte read last stands, or, once the data has
  // ended, where it ended: at its Ctrl-Z, or at the end of the file.
  std::uint64_t offset() const { return last_offset_; }

 private:
  FileBytes& bytes_;
  std::uint64_t last_offset_;
  std::size_t line_ = 1;
  bool after_line_end_ = false;
  bool ended_ = false;
};

}  // namespace viruvu::wordlist
