#include "dictionary/rebuild_index.h"

#include <algorithm>

#include "dictionary/record_io.h"

namespace viruvu::dictionary {

std::int16_t rebuild_index(DictionaryState& state) {
  platform::File& file = *state.file;
  if (auto status = status_of(read_record(file, 0, state.header), -17, -25)) return status;

  const int blocks = (state.entry_count - 1) / DICT_ENTRIES_PER_BLOCK + 1;
  const auto first_entry = std::span(state.block).first(DICT_ENTRY_SIZE);
  for (int block = 0; block < blocks; ++block) {
    if (auto status = status_of(read_record(file, block_offset(block), first_entry), -18, -26)) {
      return status;
    }
    std::copy_n(first_entry.begin(), DICT_INDEX_KEY_BYTES,
                state.header.begin() + DICT_INDEX_KEY_BYTES * block);
  }

  const auto count = static_cast<std::uint16_t>(state.entry_count);
  state.header[DICT_ENTRY_COUNT_OFFSET] = static_cast<std::uint8_t>(count / 256);
  state.header[DICT_ENTRY_COUNT_OFFSET + 1] = static_cast<std::uint8_t>(count % 256);

  return status_of(write_record(file, 0, state.header), -19, -33);
}

}  // namespace viruvu::dictionary
