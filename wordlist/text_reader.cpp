#include "wordlist/text_reader.h"

namespace viruvu::wordlist {
namespace {

constexpr int kCarriageReturn = 0x0D;
constexpr int kEndOfData = 0x1A;
constexpr int kLineFeed = 0x0A;

}  // namespace

int TextReader::next_byte() {
  while (!ended_) {
    last_offset_ = bytes_.offset();
    const int byte = bytes_.next_byte();
    if (byte < 0 || byte == kEndOfData) break;
    if (byte == kCarriageReturn) continue;
    if (after_line_end_) ++line_;
    after_line_end_ = byte == kLineFeed;
    return byte;
  }
  ended_ = true;
  return -1;
}

std::string_view TextReader::take_run(TokenText kind) {
  if (ended_) return {};
  const std::size_t count = token_run(bytes_.ahead(), kind);
  if (count == 0) return {};
  if (after_line_end_) ++line_;
  after_line_end_ = false;
  last_offset_ = bytes_.offset() + count - 1;
  return bytes_.take(count);
}

}  // namespace viruvu::wordlist
