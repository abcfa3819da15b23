#pragma once

// The personal dictionary QN.D02, as the rest of the program sees it: words
// go into a new dictionary through a Builder and come out of an existing
// one through a Reader. Inside, the routines create_dictionary,
// insert_word, rebuild_index and read_entry work on one DictionaryState
// and report 16-bit codes, one for each point of failure; a Status carries
// the step that failed and its code out to the messages.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file.h"

namespace viruvu::dictionary {

struct DictionaryState;
class WordIndex;

// The most words a dictionary holds, and the bytes of a word it keeps.
inline constexpr int kMaxWords = 2919;
inline constexpr std::size_t kWordBytes = 21;

// The step of building or reading a dictionary that failed.
enum class Step {
  none,
  create,   // create_dictionary: -2 no file, -3 header, -4 first block
  insert,   // insert_word: -1 full, or the codes of its table
  rebuild,  // rebuild_index: -17 ... -33
  read,     // a block could not be read whole, or the words had no end
};

struct Status {
  Step step = Step::none;
  std::int16_t code = 0;

  bool ok() const { return step == Step::none; }
  bool operator==(const Status&) const = default;
};

// The status of a new dictionary whose file could not be made at all:
// create_dictionary's code for a file it cannot write to.
inline constexpr Status kNoFile{Step::create, -2};

// Whether the dictionary can hold `word` (its first 21 bytes): a word must
// not be empty, and its first byte must lie below 0xFD, the bytes that mark
// the end of the words and the empty entries.
bool storable(std::string_view word);

// Builds a new dictionary in an open, empty file: create() writes the empty
// dictionary, insert() puts each word at its sorted place, finish() writes
// the header's index and count.
class Builder {
 public:
  explicit Builder(platform::File& file);
  ~Builder();
  Builder(const Builder&) = delete;
  Builder& operator=(const Builder&) = delete;

  Status create();
  // `word` must be storable; its first 21 bytes are kept. Fails with
  // insert_word's -1 once the dictionary holds kMaxWords words.
  Status insert(std::string_view word);
  Status finish();

  int words() const;
  bool full() const { return words() == kMaxWords; }

  // Whether the dictionary holds `word` (its first 21 bytes) already; a
  // read status when it could not be looked at.
  Status holds(std::string_view word, bool& held);

 private:
  std::unique_ptr<DictionaryState> state_;
  std::unique_ptr<WordIndex> index_;
};

// Finds words in an existing dictionary whose `words` words a Reader has
// counted, without holding it: the first entry of each block is kept, and
// one block read for each word.
class Finder {
 public:
  Finder(platform::File& file, int words);
  ~Finder();
  Finder(const Finder&) = delete;
  Finder& operator=(const Finder&) = delete;

  // The number (1 to `words`) of the first entry that holds `word` (its
  // first 21 bytes), or 0 when none does; a read status when a block could
  // not be read.
  Status find(std::string_view word, int& entry);

 private:
  std::unique_ptr<WordIndex> index_;
  int words_;
};

// Reads the words of an existing dictionary, in dictionary order.
class Reader {
 public:
  explicit Reader(platform::File& file);
  ~Reader();
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  // The next word; nothing after the last one, or when the file is damaged
  // (a block that cannot be read whole, or words that run past the last
  // entry number without an end), which status() then tells.
  std::optional<std::string> next();
  Status status() const { return status_; }

 private:
  std::unique_ptr<platform::File> file_;  // the file, its last read kept
  std::unique_ptr<DictionaryState> state_;
  int next_entry_ = 1;
  bool ended_ = false;
  Status status_;
};

}  // namespace viruvu::dictionary
