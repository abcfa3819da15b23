#include "dictionary/insert_word.h"

#include <algorithm>

#include "dictionary/order.h"
#include "dictionary/record_io.h"

namespace viruvu::dictionary {
namespace {

constexpr int kLastSlot = DICT_ENTRIES_PER_BLOCK - 1;

// Writes a block of 23 empty entries at the end of the file.
std::int16_t append_empty_block(platform::File& file, int block) {
  std::array<std::uint8_t, DICT_BLOCK_BYTES> image;
  const DictionaryEntry empty = filled_entry(DICT_EMPTY_FILL);
  for (int slot = 0; slot < DICT_ENTRIES_PER_BLOCK; ++slot) {
    std::copy(empty.begin(), empty.end(), image.begin() + slot * DICT_ENTRY_SIZE);
  }
  return status_of(write_record(file, block_offset(block), image), -13, -31);
}

// The entry at `slot` of a block image.
std::span<std::uint8_t> slot_of(std::span<std::uint8_t> image, int slot) {
  return image.subspan(slot * DICT_ENTRY_SIZE, DICT_ENTRY_SIZE);
}

// Puts the key right after `slot` of the block at `position`: the valid
// entries above the slot move up one slot in the file, and the key takes
// the freed slot in the image. When the slot is the last of a full block,
// the key goes straight into the first slot of the next block.
std::int16_t place_key(platform::File& file, std::uint32_t position, std::span<std::uint8_t> image,
                       int slot, int& valid, const DictionaryEntry& key) {
  const int tail_start = DICT_ENTRY_SIZE * (slot + 1);
  const int tail_len = valid - tail_start;
  if (tail_len > 0) {
    const auto tail = image.subspan(tail_start, tail_len);
    const auto moved = write_record(file, position + tail_start + DICT_ENTRY_SIZE, tail);
    if (auto status = status_of(moved, -1, -5)) return status;
    std::copy(key.begin(), key.end(), slot_of(image, slot + 1).begin());
    valid = tail_start + DICT_ENTRY_SIZE;
    return 0;
  }
  if (tail_len == 0 && slot == kLastSlot) {
    return status_of(write_record(file, position + DICT_BLOCK_BYTES, key), -1, -5);
  }
  return -98;
}

}  // namespace

std::int16_t insert_word(DictionaryState& state, std::string_view word) {
  if (state.entry_count == DICT_MAX_ENTRIES) return -1;
  state.modified = true;
  platform::File& file = *state.file;

  if (state.entry_count % DICT_ENTRIES_PER_BLOCK == 0) {
    if (auto status = append_empty_block(file, state.entry_count / DICT_ENTRIES_PER_BLOCK)) {
      return status;
    }
  }

  const DictionaryEntry key = word_entry(word);
  const auto image = std::span(state.block).first(DICT_BLOCK_BYTES);
  state.block_position = block_offset((state.entry_count - 1) / DICT_ENTRIES_PER_BLOCK);

  while (state.block_position >= DICT_HEADER_SIZE) {
    const auto position = static_cast<std::uint32_t>(state.block_position);
    if (auto status = status_of(read_record(file, position, image), -14, -23)) return status;

    // `valid` counts the bytes of the image that hold entries in use.
    int valid = DICT_BLOCK_BYTES;
    bool placed = false;
    for (int slot = kLastSlot; slot >= 0; --slot) {
      if (image[slot * DICT_ENTRY_SIZE] == DICT_EMPTY_FILL) valid -= DICT_ENTRY_SIZE;
      if (placed || compare_texts(key, slot_of(image, slot)) <= 0) continue;
      if (auto status = place_key(file, position, image, slot, valid, key)) return status;
      ++state.entry_count;
      placed = true;
    }
    if (valid <= 0) return -99;

    // Either the block with the key in place, or all of its entries one slot
    // up (a full block's last entry into the next block's first slot).
    const std::uint32_t target = placed ? position : position + DICT_ENTRY_SIZE;
    if (auto status = status_of(write_record(file, target, image.first(valid)), -6, -7)) {
      return status;
    }
    if (placed) return 0;
    state.block_position -= DICT_BLOCK_BYTES;
  }
  // Block 0 begins with the low marker, so only a key that does not sort
  // above it (the empty word, or one of bytes below 0x02) comes here.
  return -97;
}

}  // namespace viruvu::dictionary
