#include <algorithm>
#include <array>

#include "dictionary/dictionary.h"
#include "dictionary/layout.h"
#include "platform/whole_write.h"

namespace viruvu::dictionary {

bool looks_like_dictionary(platform::File& file) {
  // The header and entry 0.
  std::array<std::uint8_t, DICT_HEADER_SIZE + DICT_ENTRY_SIZE> start{};
  const std::size_t read = platform::read_whole(file, 0, start).bytes;
  const auto held = std::span(start).first(read);
  const DictionaryEntry low_marker = filled_entry(DICT_LOW_SENTINEL);
  if (held.size() >= DICT_INDEX_KEY_BYTES &&
      std::equal(low_marker.begin(), low_marker.begin() + DICT_INDEX_KEY_BYTES, held.begin())) {
    return true;
  }
  if (held.size() == start.size() &&
      std::equal(low_marker.begin(), low_marker.end(), held.begin() + DICT_HEADER_SIZE)) {
    return true;
  }
  const auto length = file.length_when_opened();
  return held.size() > DICT_ENTRY_SIZE_OFFSET && held[DICT_ENTRY_SIZE_OFFSET - 1] == 0 &&
         held[DICT_ENTRY_SIZE_OFFSET] == DICT_ENTRY_SIZE && length &&
         *length >= block_offset(1) && (*length - DICT_HEADER_SIZE) % DICT_BLOCK_BYTES == 0;
}

}  // namespace viruvu::dictionary
