#pragma once

// The personal dictionary QN.D02, as the rest of the program sees it: words
// go into a new dictionary through a Builder and come out of an existing
// one through a Reader; a check names every fault of a damaged one, and a
// salvage recovers the words it still holds. Inside, the routines
// create_dictionary, insert_word, rebuild_index and read_entry work on one
// DictionaryState and report 16-bit codes; a Status carries out the point
// of failure they tell, by name, and where a dictionary is damaged.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/fault.h"
#include "platform/file.h"

namespace viruvu::dictionary {

struct DictionaryState;
class WordIndex;
class WordsCheck;

// The most words a dictionary holds, the bytes of a word it keeps, and the
// most blocks it has.
inline constexpr int kMaxWords = 2919;
inline constexpr std::size_t kWordBytes = 21;
inline constexpr int kMaxBlocks = 127;

// The point at which building or reading a dictionary failed. The
// routines inside report 16-bit codes, some of which stand for two
// points; here each point has a name of its own.
enum class Failure {
  none,
  // Creating the empty dictionary.
  no_file,                // no new file could be made for it
  header_unwritten,       // the header was not written whole
  first_block_unwritten,  // nor the first block
  // Inserting a word.
  full,                      // the dictionary holds kMaxWords words
  fresh_block_unpositioned,  // the block appended for more words
  fresh_block_short,
  block_unpositioned,  // reading a block to move its entries up
  block_short,
  tail_unpositioned,  // writing the entries above the word's place, or the word
  tail_short,
  write_back_unpositioned,  // writing a block back
  write_back_short,
  key_after_last_entry,    // the word sorts after every entry of a block not full
  no_valid_entries,        // a block held no entries in use
  key_before_every_entry,  // the word sorts before the low marker
  // Writing the header's index and count.
  header_read_unpositioned,
  header_read_short,
  first_entry_unpositioned,
  first_entry_short,
  header_write_unpositioned,
  header_write_short,
  // Reading an existing dictionary.
  entry_unpositioned,  // a block could not be positioned to
  block_unread,        // a block could not be read whole
  no_end,              // the words run past the last entry number
  words_unlisted,      // words stand where a listing does not reach them
  no_dictionary,       // a salvage found no entry the format writes in the file
  damaged,             // a check found faults: nothing builds on it
};

struct Status {
  Failure failure = Failure::none;
  std::optional<Fault> fault = std::nullopt;  // where the dictionary is damaged, when that is why

  bool ok() const { return failure == Failure::none; }
  bool operator==(const Status&) const = default;
};

// The status of a new dictionary whose file could not be made at all.
inline const Status kNoFile{Failure::no_file};

// Whether the dictionary can hold `word` (its first 21 bytes): a word must
// not be empty, and its first byte must lie below 0xFD, the bytes that mark
// the end of the words and the empty entries.
bool storable(std::string_view word);

// Whether a new dictionary is asked which words it holds, as a merge asks:
// its words are then kept in memory as they go in, at most 2,919 keys; a
// plain import keeps none, and uses no more memory than it ever did.
enum class Lookups { none, kept };

// Builds a new dictionary in an open, empty file: create() writes the empty
// dictionary, insert() puts each word at its sorted place, finish() writes
// the header's index and count.
class Builder {
 public:
  explicit Builder(platform::File& file, Lookups lookups = Lookups::none);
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

  // Whether the dictionary holds `word` (its first 21 bytes) already,
  // found among the words kept, with no read; a builder made without
  // lookups keeps none, and holds none.
  bool holds(std::string_view word) const;

 private:
  std::unique_ptr<DictionaryState> state_;
  std::unique_ptr<WordIndex> index_;  // of the words put in, when they are kept
};

// Finds words in an existing dictionary: its words are read into memory
// once (at most 2,919 entries of 22 bytes), and each word of a list of any
// length is found there by a binary search, without a read.
class Finder {
 public:
  Finder();
  ~Finder();
  Finder(const Finder&) = delete;
  Finder& operator=(const Finder&) = delete;

  // Reads the words of the dictionary in `file`, sound and of `words` words
  // as a check counts them; a read status when its blocks could not be
  // read whole.
  Status load(platform::File& file, int words);

  // The number (1 to `words`) of the first entry that holds `word` (its
  // first 21 bytes), or 0 when none does.
  int find(std::string_view word) const;

 private:
  std::unique_ptr<WordIndex> index_;
};

// Reads the words of an existing dictionary, in dictionary order.
class Reader {
 public:
  explicit Reader(platform::File& file);
  ~Reader();
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  // The text of the next entry from entry 1 up to the high marker: nothing
  // after the last word, or when the listing cannot go on (a block that
  // cannot be read whole, words that run past the last entry number without
  // an end, or words it does not reach: in entry 0, the low marker's, or
  // after the high marker, in its block or in the blocks that follow it),
  // which status() then tells. The blocks after the marker's are read only
  // where the file's length shows that they are there, and none past the
  // 127th.
  std::optional<std::string> next();
  Status status() const { return status_; }

  // The first damage the listing met and went on past: a low marker
  // damaged into no word, an entry among the words that holds no word (it
  // is listed as the text it holds), a word that sorts before the one
  // before it, an entry after the high marker in its block that is not
  // empty, or bytes after that block, but no word after the marker.
  const std::optional<Fault>& first_fault() const { return first_fault_; }

 private:
  void end(Failure failure, std::optional<Fault> fault = std::nullopt);
  bool read(int n, DictionaryEntry& entry);
  bool starts_at_low_marker();
  void end_at_marker(int high_marker);

  std::unique_ptr<platform::File> file_;  // the file, its last read kept
  std::unique_ptr<DictionaryState> state_;
  std::unique_ptr<WordsCheck> words_check_;
  int next_entry_ = 1;
  bool ended_ = false;
  Status status_;
  std::optional<Fault> first_fault_;
};

// Whether `file` holds a dictionary, whatever its name, by what its start
// shows even when it is damaged or cut short: a first index key that is the
// low marker's, 02 02 02 02; or entry 0 the low marker; or the header's
// bytes 508-509, 00 16 (the entry size 22), in a file of whole blocks.
// A list of words, text, holds none of these. Never writes.
bool looks_like_dictionary(platform::File& file);

// What a check of a whole dictionary found: every fault, in the order of
// the file; and, when there is none, its words and blocks.
struct CheckReport {
  std::vector<Fault> faults;
  int words = 0;
  int blocks = 0;

  bool sound() const { return faults.empty(); }
};

// Reads the dictionary in `file`, a sector at a time, up to the end of the
// block that holds the high marker (or of the 127th), and checks it against
// the format: its length, the header's bytes, count and index keys, the low
// marker, the words and their order, the high marker and the empty entries
// after it. The bytes after that block are counted, by the file's length
// where it tells that. Consecutive entries of a block with the same fault
// are one fault, and so are the words side by side that break the order
// against the same word (words_check.h); a sector that cannot be read, or
// is all of one byte, is named, lost sectors in a row as one, and the
// entries that reach into it are not read as entries. Never writes.
CheckReport check(platform::File& file);

// What a salvage recovered: the text of every entry of the file that is a
// sound word, wherever it stands, each once and in dictionary order; the
// words that stood there more than once; the words the damage may have
// made, each named where it first stood and why (doubts.h), in the order of
// `words`: a word is doubtful when every place it stood in is; and the
// damaged places passed over (entries that hold no word, cut short or
// unreadable). A file that holds no entry the format writes (none at all,
// or no header) holds no dictionary: the status says so, with the first
// place passed over, and no word is recovered.
struct Salvage {
  Status status = {};
  std::vector<std::string> words = {};
  std::vector<std::string> repeated = {};
  std::vector<Fault> doubtful = {};
  std::vector<Fault> skipped = {};
};

// Reads every entry of the file whatever its header says, a sector at a
// time, up to the end of the file or of the 127 blocks a dictionary can
// have: the bytes after those are named as one place, as many as the
// file's length tells, and are not read. Never invents a word: only whole
// entries that are sound words count, and none that reaches into a sector
// that cannot be read or is all of one byte (a lost sector) unless its text
// and a NUL lie wholly before that sector. Lost sectors in a row are one
// place. Never writes.
Salvage salvage(platform::File& file);

}  // namespace viruvu::dictionary
