#pragma once

#include <cstdint>
#include <string>

#include "dictionary/entry_kind.h"
#include "platform/failure.h"

namespace viruvu::dictionary {

// What is wrong in a damaged dictionary.
enum class FaultKind {
  // The header: `found` holds what stands there, `expected` what belongs.
  header_cut,         // the file ends inside its header (`found` bytes long)
  byte_508,           // byte 508 is not 0x00
  entry_size,         // byte 509 is not the entry size, 22
  entry_count,        // bytes 510-511 do not count the entries in use
  index_key,          // `key` is not the first 4 bytes of its block's first entry
  absent_block_keys,  // `key` to `last_key` are not FE FE FE FE, their blocks absent

  // The entries, `entry` to `last_entry` of `block`.
  low_marker,  // entry 0 is not the low marker
  not_a_word,  // entries among the words that hold no word, for `damage`
  // `word` (to `last_word`, a run in order among itself) breaks the order:
  // it sorts before `other`, a word in order before it, or, `sorts_after`,
  // after `other`, a word in order after it; `other` stands in
  // `other_entry`.
  out_of_order,
  empty_among_words,    // empty entries before the high marker
  not_empty_after_end,  // entries after the high marker that are not empty
  unreadable,           // entries the system could not read, for `reason`

  // A 512-byte sector of the file (`length` bytes at the file's end) all of
  // one byte, `found`, as sectors lost or wiped read: no sector of a sound
  // dictionary is. Its entries, `entry` to `last_entry`, are lost with it.
  // Sectors in a row of the same byte are one fault, of `length` bytes.
  lost_sector,

  // The end of the file, at `offset`.
  no_high_marker,   // the words run to the end without the high marker
  cut_short,        // the file ends `found` bytes into `block`, inside `entry`
  bytes_after_end,  // `length` bytes follow the last block

  // The doubts of a salvage: a word it keeps, `word`, in `entry`, that the
  // damage around it may have made; out_of_order is one too.
  after_high_marker,  // it stands after the high marker of `other_entry`
  fill_run,           // it holds a run of `length` bytes of 0xFD-0xFF, the markers' fills
  in_absent_block,    // it breaks the order in a block whose index key says it does not exist
  moved_block,        // it breaks the order in a block that begins as block `key`'s key says
  unlike_key,         // its block's index key, `found`, is not how the word begins
};

// One fault: what, and where. `block` is -1 for the header; `offset` is
// the fault's first byte in the file.
struct Fault {
  FaultKind kind;
  int block = -1;
  int last_block = -1;  // a lost sector's, when it reaches into another block
  int entry = -1;
  int last_entry = -1;  // the same as `entry` for a single entry
  std::uint64_t offset = 0;
  std::uint64_t length = 0;
  std::uint64_t found = 0;
  std::uint64_t expected = 0;
  int key = -1;  // the index key, numbered as its block
  int last_key = -1;
  EntryKind damage = EntryKind::word;
  std::string word = {};
  std::string last_word = {};
  std::string other = {};
  int other_entry = -1;
  bool sorts_after = false;
  platform::Failure reason = {};

  bool operator==(const Fault&) const = default;
};

}  // namespace viruvu::dictionary
