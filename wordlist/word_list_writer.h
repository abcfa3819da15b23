#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/file.h"
#include "wordlist/code_page.h"

namespace viruvu::wordlist {

// Writes a word list: each word followed by CR LF, nothing else. Without a
// code page a word is written as its bytes; with one, as the UTF-8 text of
// the characters its bytes stand for. Collects the lines in a buffer of its
// own and writes it out when full.
class WordListWriter {
 public:
  explicit WordListWriter(platform::File& file, const CodePage* code_page = nullptr)
      : file_(file), code_page_(code_page) {}

  void write_word(std::string_view word);

  // Writes out what the buffer holds. False if any write of the list has
  // failed; later words are then no longer written.
  bool flush();

 private:
  void put(std::uint8_t byte);

  platform::File& file_;
  const CodePage* code_page_;
  std::array<std::uint8_t, 8192> buffer_;
  std::size_t used_ = 0;
  std::uint64_t offset_ = 0;  // in the file, of the buffer's first byte
  bool failed_ = false;
};

}  // namespace viruvu::wordlist
