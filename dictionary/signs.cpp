/*
 * Judges from a file's first bytes, and its length where known, whether it looks like a
 * dictionary. A low marker in the first index key or in entry 0 settles it alone; the header's
 * entry size counts only with a fitting length.
 */
#include <algorithm>

#include "dictionary/dictionary.h"
#include "dictionary/layout.h"

namespace viruvu::dictionary {

bool looks_like_dictionary(std::string_view start, std::optional<std::uint64_t> length) {
  static_assert(kDictionaryStartBytes == DICT_HEADER_SIZE + DICT_ENTRY_SIZE);
  const DictionaryEntry low_marker = filled_entry(DICT_LOW_MARKER);
  const auto holds_low_marker = [&](std::size_t at, std::size_t bytes) {
    return start.size() >= at + bytes &&
           std::equal(low_marker.begin(), low_marker.begin() + bytes, start.begin() + at,
                      [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); });
  };
  if (holds_low_marker(0, DICT_INDEX_KEY_BYTES)) return true;
  if (holds_low_marker(DICT_HEADER_SIZE, DICT_ENTRY_SIZE)) return true;
  const bool entry_size = start.size() > DICT_ENTRY_SIZE_OFFSET &&
                          start[DICT_ZERO_BYTE_OFFSET] == 0 &&
                          start[DICT_ENTRY_SIZE_OFFSET] == DICT_ENTRY_SIZE;
  // 512 + 506 = 1018 bytes pass, 1019 do not; the lower bound also keeps the unsigned subtraction
  // from wrapping.
  return entry_size && length && *length >= block_offset(1) &&
         (*length - DICT_HEADER_SIZE) % DICT_BLOCK_BYTES == 0;
}

}  // namespace viruvu::dictionary
