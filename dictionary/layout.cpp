#include "dictionary/layout.h"

#include <algorithm>

namespace viruvu::dictionary {

DictionaryEntry filled_entry(std::uint8_t fill) {
  DictionaryEntry entry{};
  std::fill_n(entry.begin(), DICT_WORD_BYTES, fill);
  return entry;
}

DictionaryEntry word_entry(std::string_view word) {
  DictionaryEntry entry{};
  const auto kept = std::min<std::size_t>(word.size(), DICT_WORD_BYTES);
  std::copy_n(word.begin(), kept, entry.begin());
  return entry;
}

IndexKey key_of(const DictionaryEntry& entry) {
  IndexKey key;
  std::copy_n(entry.begin(), key.size(), key.begin());
  return key;
}

IndexKey index_key(std::span<const std::uint8_t, DICT_HEADER_SIZE> header, int block) {
  IndexKey key;
  std::copy_n(header.begin() + DICT_INDEX_KEY_BYTES * block, key.size(), key.begin());
  return key;
}

std::uint32_t key_number(const IndexKey& key) {
  std::uint32_t number = 0;
  for (const std::uint8_t byte : key) number = number << 8 | byte;
  return number;
}

}  // namespace viruvu::dictionary
