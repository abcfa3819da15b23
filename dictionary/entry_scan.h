#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dictionary/fault.h"
#include "dictionary/layout.h"
#include "platform/file.h"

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

// Reads the entries of a dictionary file one after another from entry 0 to
// the end of the file or of the 127 blocks a dictionary can have (byte
// 64,774), whatever its header says, for the check and the salvage. The
// file is read a sector at a time, in runs of 11 sectors, which hold 256
// whole entries, and never past the sector that holds that bound. A sector
// the system cannot read is named, and costs only the entries that reach
// into it; a sector all of one byte is a lost sector: any 43 bytes of a
// sound dictionary hold a whole entry, which begins with a byte other than
// NUL and ends with a NUL.
class EntryScan {
 public:
  explicit EntryScan(platform::File& file) : file_(file) {}

  // The next whole entry; nothing once the file or the 127 blocks have
  // ended.
  std::optional<ScannedEntry> next();

  // The number of the entry next() would give.
  int next_entry() const { return next_; }
  // Once next() gave nothing: where the file ended, and how many bytes of
  // one more entry it held.
  std::uint64_t end() const { return end_; }
  std::size_t partial_bytes() const { return partial_; }

  // The lost sectors met so far, in the order of the file, those in a row
  // of the same byte as one.
  const std::vector<Fault>& lost_sectors() const { return lost_sectors_; }

  // The bytes of the file from the next entry on, as many as its length
  // when it was opened tells, with no read; where the file cannot tell, it
  // is read through and counted, a part that cannot be read ending the
  // count as `unreadable`.
  std::uint64_t bytes_left(std::optional<Fault>& unreadable);

 private:
  static constexpr int kSectorBytes = 512;
  static constexpr int kRunSectors = 11;
  static constexpr int kRunBytes = kSectorBytes * kRunSectors;
  static constexpr int kRunEntries = kRunBytes / DICT_ENTRY_SIZE;
  static_assert(kRunBytes % DICT_ENTRY_SIZE == 0, "runs hold whole entries");

  enum class Sector { read, lost, unreadable };

  void load_run(int run);
  void find_lost_sectors(std::uint64_t offset, int first_entry);
  void add_lost_sector(std::uint64_t offset, std::size_t length, std::uint8_t fill, int first,
                       int last);
  void read_of(ScannedEntry& entry, int index) const;

  platform::File& file_;
  std::array<std::uint8_t, kRunBytes> bytes_{};
  std::size_t size_ = 0;  // of the run, up to the end of the file
  std::array<Sector, kRunSectors> sectors_{};
  std::array<platform::Failure, kRunSectors> reasons_{};
  int run_ = -1;
  int next_ = 0;
  bool ended_ = false;
  std::uint64_t end_ = 0;
  std::size_t partial_ = 0;
  std::vector<Fault> lost_sectors_;
};

// The fault of a file that ends at `end`, inside entry n's block.
Fault cut_short_at(int n, std::uint64_t end);

// Once the scan gave nothing: the fault of a file that ends before the end
// of the block holding the high marker, met at entry `high_marker` (-1 when
// none was), or without one before the last block a dictionary can have.
// Cut inside a block, or before the first, it is cut short, whatever it
// held; cut where a block begins, its words have no end. Part of an entry
// past the high marker's block is named too: the salvage skips its bytes.
std::optional<Fault> end_fault(const EntryScan& scan, int high_marker);

}  // namespace viruvu::dictionary
