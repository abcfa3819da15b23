#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "dictionary/last_read.h"
#include "dictionary/layout.h"
#include "platform/file.h"

namespace viruvu::dictionary {

// Finds words in a dictionary file whose entries 1 to `words` hold words in
// dictionary order. It keeps the first entry of each block (at most 127 of
// 22 bytes) to tell which block a word would be in, and reads that one
// block, the last read kept for the words that follow in a sorted list;
// the file itself is never held. forget() drops what it keeps, for a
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
    file_.forget();
  }

 private:
  bool load_first_entries(int blocks);

  LastReadKept file_;
  std::vector<DictionaryEntry> first_entries_;  // of each block, once loaded
  int failure_ = 0;
};

}  // namespace viruvu::dictionary
