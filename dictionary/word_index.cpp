#include "dictionary/word_index.h"

#include <algorithm>
#include <functional>
#include <span>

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

bool equal(const WordIndex::Key& a, const WordIndex::Key& b) {
  return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

bool less(const WordIndex::Key& a, const WordIndex::Key& b) {
  if (a[0] != b[0]) return a[0] < b[0];
  if (a[1] != b[1]) return a[1] < b[1];
  return a[2] < b[2];
}

// The first of the sorted `values` from `from` on not less than `value`,
// found by halving them without a branch on which half is kept: as fast for
// a list in any order as for a sorted one.
template <typename T, typename Less>
std::size_t first_not_less(const std::vector<T>& values, std::size_t from, const T& value,
                           Less less) {
  const T* base = values.data() + from;
  std::size_t length = values.size() - from;
  while (length > 1) {
    const std::size_t half = length / 2;
    base += static_cast<std::size_t>(less(base[half - 1], value)) * half;
    length -= half;
  }
  const auto at = static_cast<std::size_t>(base - values.data());
  return at + static_cast<std::size_t>(length == 1 && less(*base, value));
}

}  // namespace

// A sound word entry's bytes after its text are NUL, so it gives the key
// of its text.
void WordIndex::load(std::span<const std::uint8_t> bytes, int words) {
  keys_.clear();
  prefixes_.clear();
  for (int n = 1; n <= words; ++n) {
    keys_.push_back(key_of(bytes.subspan(DICT_HEADER_SIZE + n * DICT_ENTRY_SIZE, DICT_WORD_BYTES)));
    prefixes_.push_back(keys_.back()[0]);
  }
}

// The first 8 bytes tell almost every word from the others: they are
// searched first, in a third of the memory, and the whole keys only among
// the words that begin with them.
int WordIndex::find(std::string_view word) const {
  const Key key = key_of(word);
  std::size_t at = first_not_less(prefixes_, 0, key[0], std::less<>());
  if (at < keys_.size() && prefixes_[at] == key[0] && !equal(keys_[at], key)) {
    at = first_not_less(keys_, at, key, less);
  }
  return at < keys_.size() && equal(keys_[at], key) ? static_cast<int>(at) + 1 : 0;
}

void WordIndex::insert(std::string_view word) {
  const Key key = key_of(word);
  const std::size_t at = first_not_less(keys_, 0, key, less);
  keys_.insert(keys_.begin() + static_cast<std::ptrdiff_t>(at), key);
  prefixes_.insert(prefixes_.begin() + static_cast<std::ptrdiff_t>(at), key[0]);
}

}  // namespace viruvu::dictionary
