#include "dictionary/read_entry.h"

#include <algorithm>
#include <array>

#include "dictionary/record_io.h"

namespace viruvu::dictionary {

std::int16_t read_entry(DictionaryState& state, std::int16_t n, DictionaryEntry& entry) {
  const int block = n / DICT_ENTRIES_PER_BLOCK;
  const int slot = n % DICT_ENTRIES_PER_BLOCK;

  std::array<std::uint8_t, DICT_BLOCK_BYTES> image;
  entry = {};
  if (auto status = status_of(read_record(*state.file, block_offset(block), image), -1, -2)) {
    return status;
  }

  std::copy_n(image.begin() + slot * DICT_ENTRY_SIZE, DICT_ENTRY_SIZE, entry.begin());
  return entry[0] == DICT_HIGH_SENTINEL ? -1 : n;
}

std::string text_of(const DictionaryEntry& entry) {
  return std::string(entry.begin(), std::find(entry.begin(), entry.end(), 0));
}

}  // namespace viruvu::dictionary
