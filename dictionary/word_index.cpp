#include "dictionary/word_index.h"

#include <algorithm>

#include "dictionary/record_io.h"

namespace viruvu::dictionary {
namespace {

template <typename Bytes>
WordIndex::Key key_of(const Bytes& text) {
  WordIndex::Key key{};
  const std::size_t length = std::min<std::size_t>(text.size(), DICT_WORD_BYTES);
  for (std::size_t i = 0; i < length; ++i) {
    key[i / 8] |= std::uint64_t{static_cast<std::uint8_t>(text[i])} << (56 - 8 * (i % 8));
  }
  return key;
}

bool less(const WordIndex::Key& a, const WordIndex::Key& b) {
  if (a[0] != b[0]) return a[0] < b[0];
  if (a[1] != b[1]) return a[1] < b[1];
  return a[2] < b[2];
}

// The first key not less than `key`, by halving the keys without a branch
// on which half: as fast for any list, in any order.
const WordIndex::Key* lower_bound(const std::vector<WordIndex::Key>& keys,
                                  const WordIndex::Key& key) {
  const WordIndex::Key* base = keys.data();
  std::size_t length = keys.size();
  while (length > 1) {
    const std::size_t half = length / 2;
    base = less(base[half - 1], key) ? base + half : base;
    length -= half;
  }
  return length == 1 && less(*base, key) ? base + 1 : base;
}

}  // namespace

// The blocks abut, so the blocks that hold entries 1 to `words` are one run
// of entries from entry 0 on. A sound word entry's bytes after its text are
// NUL, so it gives the key of its text.
int WordIndex::load(platform::File& file, int words) {
  keys_.clear();
  if (words <= 0) return 0;
  const int blocks = words / DICT_ENTRIES_PER_BLOCK + 1;
  std::vector<std::uint8_t> run(static_cast<std::size_t>(blocks * DICT_BLOCK_BYTES));
  if (const auto status = status_of(read_record(file, block_offset(0), run), -1, -2)) {
    return status;
  }
  const auto entries = std::span(run).subspan(DICT_ENTRY_SIZE);  // entry 1 on
  for (int n = 0; n < words; ++n) {
    keys_.push_back(key_of(entries.subspan(n * DICT_ENTRY_SIZE, DICT_WORD_BYTES)));
  }
  return 0;
}

int WordIndex::find(std::string_view word) const {
  const Key key = key_of(word);
  const Key* first = lower_bound(keys_, key);
  if (first == keys_.data() + keys_.size() || *first != key) return 0;
  return static_cast<int>(first - keys_.data()) + 1;
}

void WordIndex::insert(std::string_view word) {
  const Key key = key_of(word);
  keys_.insert(std::lower_bound(keys_.begin(), keys_.end(), key), key);
}

}  // namespace viruvu::dictionary
