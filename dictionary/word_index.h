#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "dictionary/layout.h"

namespace viruvu::dictionary {

// The words of a dictionary held in memory, in dictionary order, as its
// entry array holds them: at most 2,919 of them, 32 bytes each, so memory
// stays bounded by the dictionary's size whatever the list's. Finding a
// word is a binary search, with no read of the file; the index grows with
// the words a Builder puts in, and is loaded whole from a sound
// dictionary's image for a Finder.
class WordIndex {
 public:
  // A word's first 21 bytes, NUL-filled, as three numbers, its first byte
  // highest: numbers that compare as the words do in dictionary order.
  using Key = std::array<std::uint64_t, 3>;

  // The words of entries 1 to `words` of a dictionary file's `bytes`,
  // from its first, whose entries hold words in dictionary order.
  void load(std::span<const std::uint8_t> bytes, int words);

  // The number of the first entry that holds `word` (its first 21 bytes),
  // or 0 when none does.
  int find(std::string_view word) const;

  // `word` (its first 21 bytes) at its place, in front of any equal words,
  // as insert_word puts it in the file.
  void insert(std::string_view word);

 private:
  std::vector<Key> keys_;                // of entry n at n - 1
  std::vector<std::uint64_t> prefixes_;  // the first number of each key
};

}  // namespace viruvu::dictionary
