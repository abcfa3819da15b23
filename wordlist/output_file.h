#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file.h"

namespace viruvu::wordlist {

// A new file written from its start on, through a buffer, so that a list of
// many words takes few writes. What must stand in front of everything but
// is known only at the end (a count of the words) can still be put there.
class OutputFile {
 public:
  explicit OutputFile(platform::File& file) : file_(file) {}

  void write(std::string_view bytes);

  // Writes out what the buffer holds. False if any write so far failed;
  // nothing more is then written.
  bool flush();

  // Moves everything written so far back by the size of `bytes` and puts
  // them in front, a block at a time from the end.
  bool prepend(std::string_view bytes);

  // The MD5 digest of everything written so far, as hex, read back from the
  // file; nothing when it cannot be read.
  std::optional<std::string> digest();

 private:
  bool write_at(std::uint64_t offset, std::string_view bytes);

  platform::File& file_;
  std::array<char, 8192> buffer_;
  std::size_t used_ = 0;
  std::uint64_t size_ = 0;  // of the file, without the buffer
  bool failed_ = false;
};

}  // namespace viruvu::wordlist
