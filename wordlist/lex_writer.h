#pragma once

#include <array>
#include <cstdint>

#include "platform/file.h"
#include "wordlist/word_stream.h"

namespace viruvu::wordlist {

// Writes PERSONAL.LEX: each word's bytes followed by CR LF, nothing else.
// Collects the lines in a buffer of its own and writes it out when full.
class LexWriter final : public WordSink {
 public:
  explicit LexWriter(platform::File& file) : file_(file) {}

  bool put(const Word& word) override;
  // Writes out what the buffer holds. False if any write of the list has
  // failed; later words are then no longer written.
  bool finish() override { return flush(); }

 private:
  void add(std::uint8_t byte);
  bool flush();

  platform::File& file_;
  std::array<std::uint8_t, 8192> buffer_;
  std::size_t used_ = 0;
  std::uint64_t offset_ = 0;  // in the file, of the buffer's first byte
  bool failed_ = false;
};

}  // namespace viruvu::wordlist
