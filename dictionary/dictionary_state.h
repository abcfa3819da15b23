#pragma once

#include <array>
#include <cstdint>

#include "dictionary/layout.h"
#include "platform/file.h"

namespace viruvu::dictionary {

// Everything the dictionary routines share: the open dictionary file, the
// counters, and the working images of the header and of one block. A
// Builder or Reader (dictionary.h) holds one for the file it works on.
struct DictionaryState {
  platform::File* file = nullptr;  // opened, and closed, by the run

  std::int16_t entry_size = DICT_ENTRY_SIZE;  // what header byte 509 is written with
  std::int16_t entry_count = 0;               // entries in use, both markers included
  bool modified = false;                      // set once insert_word has placed a word
  std::int32_t block_position = 0;

  std::array<std::uint8_t, DICT_HEADER_SIZE> header{};
  std::array<std::uint8_t, DICT_HEADER_SIZE> block{};
};

}  // namespace viruvu::dictionary
