#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "dictionary/layout.h"
#include "platform/file.h"

namespace viruvu::dictionary {

// Finds words in a dictionary file whose entries 1 to `words` hold words in
// dictionary order. It keeps the first entry of each block (at most 127 of
// 22 bytes) to tell which block a word would be in, and reads that one
// block, keeping the last one read for the words that follow in a sorted
// list; the file itself is never held. forget() drops what it keeps, for a
// file whose entries have moved since.
class WordIndex {
 public:
  explicit WordIndex(platform::File& file) : file_(file) {}

  // The number of the first entry that holds `word` (its first 21 bytes),
  // or 0 when none does; -1 (positioned) or -2 (read short) when a block could
  // not be read whole, as read_entry reports it.
  int find(std::string_view word, int words);

  void forget() {
    first_entries_.clear();
    block_read_ = -1;
  }

 private:
  bool load_first_entries(int blocks);

  platform::File& file_;
  std::vector<DictionaryEntry> first_entries_;          // of each block, once loaded
  std::array<std::uint8_t, DICT_BLOCK_BYTES> block_{};  // the last block read
  int block_read_ = -1;                                 // its number, or -1
  int failure_ = 0;
};

}  // namespace viruvu::dictionary
