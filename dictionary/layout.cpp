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

}  // namespace viruvu::dictionary
