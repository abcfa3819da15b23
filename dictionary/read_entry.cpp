#include "dictionary/read_entry.h"

#include <algorithm>

namespace viruvu::dictionary {

std::int16_t read_entry(const DictionaryImage& image, std::int16_t n, DictionaryEntry& entry) {
  const int block = n / DICT_ENTRIES_PER_BLOCK;
  const std::uint32_t start = block_offset(block);
  entry = {};
  if (block >= DICT_MAX_BLOCKS || image.size() < start + DICT_BLOCK_BYTES ||
      image.unread_in(start, DICT_BLOCK_BYTES)) {
    return -2;
  }
  const auto at = image.bytes().begin() + start + DICT_ENTRY_SIZE * (n % DICT_ENTRIES_PER_BLOCK);
  std::copy_n(at, DICT_ENTRY_SIZE, entry.begin());
  return entry[0] == DICT_HIGH_MARKER ? -1 : n;
}

std::string text_of(const DictionaryEntry& entry) {
  return std::string(entry.begin(), std::find(entry.begin(), entry.end(), 0));
}

}  // namespace viruvu::dictionary
