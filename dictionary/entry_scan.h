#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dictionary/fault.h"
#include "dictionary/image.h"
#include "dictionary/layout.h"

namespace viruvu::dictionary {

// How much of an entry the scan could read.
enum class EntryRead {
  whole,
  lost,        // it reaches into a lost sector: its bytes are not its own
  unreadable,  // it reaches into a sector the system could not read
};

struct ScannedEntry {
  int n = 0;
  DictionaryEntry bytes{};
  EntryRead read = EntryRead::whole;
  platform::Failure reason = {};  // why it could not be read
  // How many of its bytes, from the first, lie before a sector it reaches
  // into that is lost or could not be read: all 22 when it is whole.
  std::size_t intact = DICT_ENTRY_SIZE;
};

// The entries of a dictionary's image one after another, from entry 0 to
// the end of the image, whatever its header says, for the check and the
// salvage. A sector the system could not read costs only the entries that
// reach into it; a sector all of one byte is a lost sector: any 43 bytes of
// a sound dictionary hold a whole entry, which begins with a byte other
// than NUL and ends with a NUL.
class EntryScan {
 public:
  explicit EntryScan(const DictionaryImage& image);

  // The next whole entry; nothing once the image has ended.
  std::optional<ScannedEntry> next();

  // The number of the entry next() would give.
  int next_entry() const { return next_; }

  // The lost sectors of the image, in the order of the file, those in a row
  // of the same byte as one.
  const std::vector<Fault>& lost_sectors() const { return lost_sectors_; }

  // The bytes of the file from the next entry on, as many as its length
  // tells or as were counted; a part past the image that could not be read
  // ends the count as `unreadable`.
  std::uint64_t bytes_left(std::optional<Fault>& unreadable) const;

 private:
  enum class Sector { read, lost, unreadable };

  void find_lost_sectors();
  void add_lost_sector(std::uint64_t offset, std::size_t length, std::uint8_t fill);
  void read_of(ScannedEntry& entry) const;

  const DictionaryImage& image_;
  std::vector<Sector> sectors_;  // of each sector of the image
  int next_ = 0;
  std::vector<Fault> lost_sectors_;
};

// The fault of a file that ends at `end`, inside entry n's block.
Fault cut_short_at(int n, std::uint64_t end);

// Once a scan of `image` gave nothing: the fault of a file that ends
// before the end of the block holding the high marker, met at entry
// `high_marker` (-1 when none was), or without one before the last block a
// dictionary can have. Cut inside its header, it is cut there; inside a
// block, or before the first, it is cut short, whatever it held; cut where
// a block begins, its words have no end. Part of an entry past the high
// marker's block is named too: the salvage skips its bytes.
std::optional<Fault> end_fault(const DictionaryImage& image, int high_marker);

}  // namespace viruvu::dictionary
