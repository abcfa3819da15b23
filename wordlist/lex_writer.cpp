#include "wordlist/lex_writer.h"

#include <span>

namespace viruvu::wordlist {

void LexWriter::add(std::uint8_t byte) {
  if (used_ == buffer_.size()) flush();
  buffer_[used_++] = byte;
}

bool LexWriter::put(const Word& word) {
  for (const char c : word.text) add(static_cast<std::uint8_t>(c));
  add(0x0D);
  add(0x0A);
  return !failed_;
}

bool LexWriter::flush() {
  std::size_t written = 0;
  while (!failed_ && written < used_) {
    const auto rest = std::span(buffer_).subspan(written, used_ - written);
    const platform::Transfer transfer = file_.write_at(offset_, rest);
    failed_ = transfer.error || transfer.bytes == 0;
    written += transfer.bytes;
    offset_ += transfer.bytes;
  }
  used_ = 0;
  return !failed_;
}

}  // namespace viruvu::wordlist
