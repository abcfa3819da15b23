#pragma once

// The personal dictionary QN.D02, as the rest of the program sees it: words
// go into a new dictionary through a Builder, on disk, by the routines
// create_dictionary, insert_word and rebuild_index, which work on one
// DictionaryState and report 16-bit statuses. An existing one is read
// once, into a DictionaryImage (image.h), and judged there: a Reader lists
// its words (by read_entry), a Finder finds them, a check names every
// fault of a damaged one, and a salvage recovers the words it still holds.
// A Status carries out the step that failed, the routine's status, and
// why: the system's reason, the damage, or a full dictionary.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/fault.h"
#include "dictionary/image.h"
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

// The step of building or reading a dictionary that failed.
enum class Step {
  none,
  // Building a new one: the routine that failed, with its 16-bit status.
  create,   // create_dictionary, the empty dictionary
  insert,   // insert_word, a word at its place
  rebuild,  // rebuild_index, the header's index and count
  // Reading an existing one.
  list,     // listing its words, from entry 1 to the high marker
  check,    // checking one that a merge builds on, which must be sound
  salvage,  // salvaging its words, where the file holds no dictionary
};

// How building or reading a dictionary went: nothing failed, or the step
// that failed and why. The reason is one of three: the system refused a
// transfer (`reason`, its words; none when the transfer only moved fewer
// bytes than it should), the dictionary is damaged (`fault`, where), or
// the dictionary is full (`full`).
struct Status {
  Step step = Step::none;
  std::int16_t code = 0;  // the routine's own status, for create, insert and rebuild
  platform::Failure reason = {};
  std::optional<Fault> fault = std::nullopt;
  bool full = false;  // insert_word's -1 for a dictionary of kMaxWords words

  bool ok() const { return step == Step::none; }
  bool operator==(const Status&) const = default;
};

// The status of a new dictionary whose file could not be made at all:
// create_dictionary's -2, for `reason`.
Status no_file(platform::Failure reason);

// The status of an insertion into a dictionary that holds kMaxWords words.
inline const Status kFull{.step = Step::insert, .code = -1, .full = true};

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
  // kFull once the dictionary holds kMaxWords words.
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

// Finds words in an existing dictionary: its words are taken from its
// image (at most 2,919 entries of 22 bytes), and each word of a list of any
// length is found there by a binary search.
class Finder {
 public:
  Finder();
  ~Finder();
  Finder(const Finder&) = delete;
  Finder& operator=(const Finder&) = delete;

  // Takes the words of the dictionary in `image`, sound and of `words`
  // words as a check counts them.
  void load(const DictionaryImage& image, int words);

  // The number (1 to `words`) of the first entry that holds `word` (its
  // first 21 bytes), or 0 when none does.
  int find(std::string_view word) const;

 private:
  std::unique_ptr<WordIndex> index_;
};

// Lists the words of an existing dictionary's image, in dictionary order.
class Reader {
 public:
  explicit Reader(const DictionaryImage& image);
  ~Reader();
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  // The text of the next entry from entry 1 up to the high marker: nothing
  // after the last word, or when the listing cannot go on, which status()
  // then tells: a block that the system could not read (its reason), or
  // that the file ends inside or before; words that run past the 127
  // blocks without an end; or words it does not reach: in entry 0, the low
  // marker's, or after the high marker, in its block or in the blocks that
  // follow it, as far as the file's length tells they are there.
  std::optional<std::string> next();
  Status status() const { return status_; }

  // The first damage the listing met and went on past: a low marker
  // damaged into no word, an entry among the words that holds no word (it
  // is listed as the text it holds), a word that sorts before the one
  // before it, an entry after the high marker in its block that is not
  // empty, or bytes after that block, but no word after the marker.
  const std::optional<Fault>& first_fault() const { return first_fault_; }

 private:
  void end(Status status);
  bool read(int n, DictionaryEntry& entry);
  bool starts_at_low_marker();
  void end_at_marker(int high_marker);

  const DictionaryImage& image_;
  std::unique_ptr<WordsCheck> words_check_;
  int next_entry_ = 1;
  bool ended_ = false;
  Status status_;
  std::optional<Fault> first_fault_;
};

// Whether a file holds a dictionary, whatever its name, by what its start
// shows even when it is damaged or cut short: a first index key that is the
// low marker's, 02 02 02 02; or entry 0 the low marker; or the header's
// bytes 508-509, 00 16 (the entry size 22), in a file of whole blocks.
// A list of words, text, holds none of these. `start` is the file's first
// bytes, kDictionaryStartBytes where it has them, and `length` its length,
// when known.
inline constexpr std::size_t kDictionaryStartBytes = 512 + 22;  // the header and entry 0
bool looks_like_dictionary(std::string_view start, std::optional<std::uint64_t> length);

// What a check of a whole dictionary found: every fault, in the order of
// the file, the places the system could not read among them; and, when
// there is none, its words and blocks.
struct CheckReport {
  std::vector<Fault> faults;
  int words = 0;
  int blocks = 0;

  bool sound() const { return faults.empty(); }
  // How many of the faults are places the system could not read: no damage
  // of the format, whatever they hold.
  int unread() const;
  // The status of building on the dictionary: none when it is sound; the
  // system's reason for the first place it could not read, where there is
  // one; or else its first fault.
  Status status() const;
};

// Checks the dictionary in `image` against the format, from the header up
// to the end of the block that holds the high marker (or of the 127th):
// its length, the header's bytes, count and index keys, the low marker,
// the words and their order, the high marker and the empty entries after
// it. The bytes after that block are counted. Consecutive entries of a
// block with the same fault are one fault, and so are the words side by
// side that break the order against the same word (words_check.h); a
// sector that could not be read, or is all of one byte, is named, lost
// sectors in a row as one, and the entries that reach into it are not
// taken as entries.
CheckReport check(const DictionaryImage& image);

// What a salvage recovered: the text of every entry of the file that is a
// sound word, wherever it stands, each once and in dictionary order; the
// words that stood there more than once; the words the damage may have
// made, each named where it first stood and why (doubts.h), in the order of
// `words`: a word is doubtful when every place it stood in is; and the
// damaged places passed over (entries that hold no word, cut short or
// unreadable). A file that holds no entry the format writes (none at all,
// or no header) holds no dictionary: the status says so, with the first
// place passed over, or with the system's reason where it could not read
// one, and no word is recovered.
struct Salvage {
  Status status = {};
  std::vector<std::string> words = {};
  std::vector<std::string> repeated = {};
  std::vector<Fault> doubtful = {};
  std::vector<Fault> skipped = {};
};

// Takes every entry of the image whatever its header says, up to its end:
// the bytes after the 127 blocks a dictionary can have are named as one
// place, as many as the file holds. Never invents a word: only whole
// entries that are sound words count, and none that reaches into a sector
// that could not be read or is all of one byte (a lost sector) unless its
// text and a NUL lie wholly before that sector. Lost sectors in a row are
// one place.
Salvage salvage(const DictionaryImage& image);

}  // namespace viruvu::dictionary
