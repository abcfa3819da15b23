#include "wordlist/word_list_writer.h"

namespace viruvu::wordlist {

void WordListWriter::put(std::uint8_t byte) {
  if (used_ == buffer_.size()) flush();
  buffer_[used_++] = byte;
}

void WordListWriter::write_word(std::string_view word) {
  for (const char c : word) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (!code_page_) {
      put(byte);
      continue;
    }
    for (const char utf8 : code_page_->character_of(byte)) put(static_cast<std::uint8_t>(utf8));
  }
  put(0x0D);
  put(0x0A);
}

bool WordListWriter::flush() {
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
