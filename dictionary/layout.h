#pragma once

// The personal dictionary file QN.D02.
//
//   offset 0    508 bytes  index: one 4-byte key per block, the first 4 bytes
//                          of the block's first entry; FE FE FE FE for blocks
//                          that do not exist
//          508    1 byte   0x00
//          509    1 byte   entry size, 22
//          510    2 bytes  entry count, big-endian, both markers included
//   offset 512             blocks of 23 entries of 22 bytes (506 bytes), back
//                          to back, so entry n lies at 512 + 22 * n
//
// Entry 0 is the low marker, then come the words in ascending order, then
// the high marker; the rest of the last block holds empty entries. A word
// entry is the word's first 21 bytes, NUL-filled; byte 21 of every entry is 0.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace viruvu::dictionary {

inline constexpr int DICT_HEADER_SIZE = 512;
inline constexpr int DICT_ENTRY_SIZE = 22;
inline constexpr int DICT_ENTRIES_PER_BLOCK = DICT_HEADER_SIZE / DICT_ENTRY_SIZE;
inline constexpr int DICT_BLOCK_BYTES = DICT_HEADER_SIZE - DICT_HEADER_SIZE % DICT_ENTRY_SIZE;
inline constexpr int DICT_MAX_BLOCKS = 127;
inline constexpr std::uint8_t DICT_LOW_MARKER = 0x02;
inline constexpr std::uint8_t DICT_HIGH_MARKER = 0xFD;
inline constexpr std::uint8_t DICT_EMPTY_FILL = 0xFE;

// Derived figures of the layout.
inline constexpr int DICT_WORD_BYTES = DICT_ENTRY_SIZE - 1;  // the rest is NUL
inline constexpr int DICT_INDEX_KEY_BYTES = 4;
inline constexpr int DICT_ZERO_BYTE_OFFSET = 508;  // after the 127 index keys
inline constexpr int DICT_ENTRY_SIZE_OFFSET = 509;
inline constexpr int DICT_ENTRY_COUNT_OFFSET = 510;
inline constexpr int DICT_MAX_ENTRIES = DICT_MAX_BLOCKS * DICT_ENTRIES_PER_BLOCK;  // 2,921

static_assert(DICT_ENTRIES_PER_BLOCK == 23 && DICT_BLOCK_BYTES == 506);
static_assert(DICT_ZERO_BYTE_OFFSET == DICT_MAX_BLOCKS * DICT_INDEX_KEY_BYTES);

// File offset of block k.
constexpr std::uint32_t block_offset(int block) {
  return DICT_HEADER_SIZE + static_cast<std::uint32_t>(DICT_BLOCK_BYTES) * block;
}

// One 22-byte entry of the entry array.
using DictionaryEntry = std::array<std::uint8_t, DICT_ENTRY_SIZE>;

// One index key of the header: the first 4 bytes of its block's first
// entry, or FE FE FE FE for a block that does not exist.
using IndexKey = std::array<std::uint8_t, DICT_INDEX_KEY_BYTES>;
inline constexpr IndexKey kAbsentBlockKey = {DICT_EMPTY_FILL, DICT_EMPTY_FILL, DICT_EMPTY_FILL,
                                             DICT_EMPTY_FILL};

// The first 4 bytes of an entry, as its block's index key holds them.
IndexKey key_of(const DictionaryEntry& entry);

// Index key k of a header.
IndexKey index_key(std::span<const std::uint8_t, DICT_HEADER_SIZE> header, int block);

// A key's 4 bytes as one number, the first the highest.
std::uint32_t key_number(const IndexKey& key);

// A marker or empty entry: 21 bytes of `fill` and a NUL.
DictionaryEntry filled_entry(std::uint8_t fill);

// A word entry: the word's first 21 bytes, NUL-filled to 22.
DictionaryEntry word_entry(std::string_view word);

}  // namespace viruvu::dictionary
