#include "dictionary/read_entry.h"

#include <algorithm>
#include <array>

#include "dictionary/record_io.h"

namespace viruvu::dictionary {

std::int16_t read_entry(DictionaryState& state, std::int16_t n, std::string& text) {
  const int block = n / DICT_ENTRIES_PER_BLOCK;
  const int slot = n % DICT_ENTRIES_PER_BLOCK;

  std::array<std::uint8_t, DICT_BLOCK_BYTES> image;
  text.clear();
  if (auto status = status_of(read_record(*state.file, block_offset(block), image), -1, -2)) {
    return status;
  }

  const auto entry = std::span(image).subspan(slot * DICT_ENTRY_SIZE, DICT_ENTRY_SIZE);
  const auto end = std::find(entry.begin(), entry.end(), 0);
  text.assign(entry.begin(), end);
  return entry[0] == DICT_HIGH_SENTINEL ? -1 : n;
}

}  // namespace viruvu::dictionary
