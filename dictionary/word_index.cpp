#include "dictionary/word_index.h"

#include <algorithm>
#include <array>

#include "dictionary/order.h"
#include "dictionary/record_io.h"

namespace viruvu::dictionary {

bool WordIndex::load_first_entries(int blocks) {
  if (static_cast<int>(first_entries_.size()) == blocks) return true;
  first_entries_.assign(static_cast<std::size_t>(blocks), DictionaryEntry{});
  for (int block = 0; block < blocks; ++block) {
    auto& entry = first_entries_[static_cast<std::size_t>(block)];
    if (const auto status = status_of(read_record(file_, block_offset(block), entry), -1, -2)) {
      failure_ = status;
      first_entries_.clear();
      return false;
    }
  }
  return true;
}

int WordIndex::find(std::string_view word, int words) {
  if (words <= 0) return 0;
  const int blocks = words / DICT_ENTRIES_PER_BLOCK + 1;  // the word entries 1..words lie in these
  if (!load_first_entries(blocks)) return failure_;
  const DictionaryEntry key = word_entry(word);

  // The last block whose first entry sorts before the word: the first of
  // the word's equals is in it, or is the next block's first entry.
  const auto not_before = std::lower_bound(
      first_entries_.begin(), first_entries_.end(), key,
      [](const DictionaryEntry& a, const DictionaryEntry& b) { return compare_texts(a, b) < 0; });
  const int block = static_cast<int>(not_before - first_entries_.begin()) - 1;

  std::array<std::uint8_t, DICT_BLOCK_BYTES> image;
  if (const auto status = status_of(read_record(file_, block_offset(block), image), -1, -2)) {
    return status;
  }
  for (int slot = 0; slot < DICT_ENTRIES_PER_BLOCK; ++slot) {
    const int entry = block * DICT_ENTRIES_PER_BLOCK + slot;
    if (entry < 1 || entry > words) continue;
    const auto text = std::span(image).subspan(slot * DICT_ENTRY_SIZE, DICT_ENTRY_SIZE);
    const int order = compare_texts(key, text);
    if (order == 0) return entry;
    if (order < 0) return 0;
  }
  const int next_first = (block + 1) * DICT_ENTRIES_PER_BLOCK;
  const bool next_holds = not_before != first_entries_.end() && next_first <= words &&
                          compare_texts(key, *not_before) == 0;
  return next_holds ? next_first : 0;
}

}  // namespace viruvu::dictionary
