#include "wordlist/clean_word.h"

namespace viruvu::wordlist {

void WordCleaner::add(std::uint8_t byte) {
  if (byte == 0x00) ended_ = true;
  if (ended_ || byte < 0x20 || word_.size() == kMaxWordBytes) return;
  word_ += static_cast<char>(byte);
}

std::string clean_word(std::string_view token) {
  WordCleaner cleaner;
  for (const char byte : token) cleaner.add(static_cast<std::uint8_t>(byte));
  return cleaner.word();
}

}  // namespace viruvu::wordlist
