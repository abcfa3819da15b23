#include "dictionary/create_dictionary.h"

#include <algorithm>

#include "dictionary/record_io.h"

namespace viruvu::dictionary {
namespace {

// Index key 0 is the start of the low marker; the other 126 blocks do not
// exist yet. The count is 2: the two markers. Every byte is written,
// whatever the state's image of the header held.
void fill_empty_header(DictionaryState& state) {
  auto& header = state.header;
  std::fill_n(header.begin(), DICT_INDEX_KEY_BYTES, DICT_LOW_MARKER);
  std::fill(header.begin() + DICT_INDEX_KEY_BYTES, header.begin() + DICT_ZERO_BYTE_OFFSET,
            DICT_EMPTY_FILL);
  header[DICT_ZERO_BYTE_OFFSET] = 0x00;
  header[DICT_ENTRY_SIZE_OFFSET] = static_cast<std::uint8_t>(state.entry_size);
  state.entry_count = 2;
  header[DICT_ENTRY_COUNT_OFFSET] = 0;
  header[DICT_ENTRY_COUNT_OFFSET + 1] = static_cast<std::uint8_t>(state.entry_count);
}

// Block 0: the low marker, the high marker, then 21 empty entries.
void fill_first_block(DictionaryState& state) {
  for (int slot = 0; slot < DICT_ENTRIES_PER_BLOCK; ++slot) {
    const std::uint8_t fill = slot == 0   ? DICT_LOW_MARKER
                              : slot == 1 ? DICT_HIGH_MARKER
                                          : DICT_EMPTY_FILL;
    const DictionaryEntry entry = filled_entry(fill);
    std::copy(entry.begin(), entry.end(), state.block.begin() + slot * DICT_ENTRY_SIZE);
  }
}

}  // namespace

std::int16_t create_dictionary(DictionaryState& state) {
  platform::File& file = *state.file;
  fill_empty_header(state);
  if (write_record(file, 0, state.header) != RecordIo::whole) return -3;

  fill_first_block(state);
  const auto block = std::span(state.block).first(DICT_BLOCK_BYTES);
  if (write_record(file, block_offset(0), block) != RecordIo::whole) return -4;
  return 0;
}

}  // namespace viruvu::dictionary
