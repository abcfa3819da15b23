/*
 * Sorts the sectors of a dictionary's image into read, lost and unreadable, then hands out the
 * 22-byte entries by number with that verdict applied. The constructor settles the sectors once;
 * next() copies an entry and has read_of() look up the sectors it touches. Once next() gives
 * nothing, end_fault() judges where the image stops, and bytes_left() counts on from the entry
 * next() has reached.
 */
#include "dictionary/entry_scan.h"

#include <algorithm>

#include "dictionary/faults.h"

namespace viruvu::dictionary {
namespace {

// At the worst alignment a stretch begins one byte into an entry, so 21 bytes pass before the next
// 22 stand whole: 43 in all.
constexpr std::size_t kShortestLostSector = 2 * DICT_ENTRY_SIZE - 1;

std::uint64_t offset_of_entry(int n) {
  return DICT_HEADER_SIZE + std::uint64_t{DICT_ENTRY_SIZE} * static_cast<unsigned>(n);
}

// The entry that holds byte `offset` of the file, past the header.
int entry_at(std::uint64_t offset) {
  return static_cast<int>((offset - DICT_HEADER_SIZE) / DICT_ENTRY_SIZE);
}

}  // namespace

// `found` counts from the start of the block, not of the entry: a file ending at byte 1,070 stops
// in entry 25, whose block 1 begins at byte 1,018, so `found` is 52.
Fault cut_short_at(int n, std::uint64_t end) {
  const int block = n / DICT_ENTRIES_PER_BLOCK;
  Fault fault = entry_fault(FaultKind::cut_short, n);
  fault.offset = end;
  fault.found = end - offset_of_entry(block * DICT_ENTRIES_PER_BLOCK);
  return fault;
}

std::optional<Fault> end_fault(const DictionaryImage& image, int high_marker) {
  const std::uint64_t end = image.size();
  if (end < DICT_HEADER_SIZE) return header_cut_fault(end);
  const int n = entry_at(end);
  // Tested ahead of the cuts: a full image ends exactly where entry 2,921 would begin, and no
  // further block could hold the marker.
  if (high_marker < 0 && n >= DICT_MAX_ENTRIES) {
    return entry_fault(FaultKind::no_high_marker, DICT_MAX_ENTRIES);
  }
  if (end != offset_of_entry(n) || n == 0) return cut_short_at(n, end);
  // With the marker in entry 31, block 1 must be complete, so 46 entries are needed. A marker of
  // -1 also divides to block 0, hence the test of its sign below.
  const int blocks_end = (high_marker / DICT_ENTRIES_PER_BLOCK + 1) * DICT_ENTRIES_PER_BLOCK;
  if (high_marker >= 0 && n >= blocks_end) return std::nullopt;
  if (n % DICT_ENTRIES_PER_BLOCK != 0) return cut_short_at(n, end);
  return entry_fault(FaultKind::no_high_marker, n);
}

// Keeps a reference to the image, which must outlive the scan.
EntryScan::EntryScan(const DictionaryImage& image)
    : image_(image), sectors_((image.size() + kSectorBytes - 1) / kSectorBytes, Sector::read) {
  // Marked before the search for lost sectors: the image holds an unreadable sector as NUL bytes,
  // which that search would take for a lost one.
  for (std::size_t sector = 0; sector < sectors_.size(); ++sector) {
    if (image.unread_in(sector * kSectorBytes, 1)) sectors_[sector] = Sector::unreadable;
  }
  find_lost_sectors();
}

std::optional<ScannedEntry> EntryScan::next() {
  const std::uint64_t start = offset_of_entry(next_);
  // Part of an entry at the end is not given, and next_ stays on it, so bytes_left() counts those
  // bytes.
  if (start + DICT_ENTRY_SIZE > image_.size()) return std::nullopt;
  ScannedEntry entry{.n = next_};
  std::copy_n(image_.bytes().begin() + static_cast<std::ptrdiff_t>(start), DICT_ENTRY_SIZE,
              entry.bytes.begin());
  read_of(entry);
  ++next_;
  return entry;
}

// The header's sector is no entry's: its faults are the header's own.
void EntryScan::find_lost_sectors() {
  const auto bytes = image_.bytes();
  for (std::size_t sector = 1; sector < sectors_.size(); ++sector) {
    if (sectors_[sector] != Sector::read) continue;
    const std::size_t start = sector * kSectorBytes;
    const auto held =
        bytes.subspan(start, std::min<std::size_t>(kSectorBytes, bytes.size() - start));
    if (held.size() < kShortestLostSector ||
        std::any_of(held.begin(), held.end(), [&](std::uint8_t b) { return b != held[0]; })) {
      continue;
    }
    sectors_[sector] = Sector::lost;
    add_lost_sector(start, held.size(), held[0]);
  }
}

// A lost sector that goes on from the last, with the same byte, makes that
// one longer, and reach into another block: a sector is longer than a
// block.
void EntryScan::add_lost_sector(std::uint64_t offset, std::size_t length, std::uint8_t fill) {
  const int first = entry_at(offset);
  const int last = entry_at(offset + length - 1);
  const int last_block = last / DICT_ENTRIES_PER_BLOCK;
  if (!lost_sectors_.empty()) {
    Fault& run = lost_sectors_.back();
    if (run.offset + run.length == offset && run.found == fill) {
      run.length += length;
      run.last_entry = last;
      run.last_block = last_block;
      return;
    }
  }
  const int block = first / DICT_ENTRIES_PER_BLOCK;
  // In a file of 1,524 bytes, sector 2 holds 500 bytes from 1,024 on: entries 23 to 45, all in
  // block 1, so `last_block` is -1.
  lost_sectors_.push_back({.kind = FaultKind::lost_sector,
                           .block = block,
                           .last_block = last_block != block ? last_block : -1,
                           .entry = first,
                           .last_entry = last,
                           .offset = offset,
                           .length = length,
                           .found = fill});
}

// An entry is as good as the worst sector it reaches into, and whole up to
// the first that is not read.
void EntryScan::read_of(ScannedEntry& entry) const {
  const std::uint64_t start = offset_of_entry(entry.n);
  for (std::uint64_t sector = start / kSectorBytes;
       sector <= (start + DICT_ENTRY_SIZE - 1) / kSectorBytes; ++sector) {
    const Sector state = sectors_[static_cast<std::size_t>(sector)];
    if (state == Sector::read) continue;
    // Only the first bad sector sets `intact`: entry 23 starts at byte 1,018, so 6 bytes are its
    // own when sector 2 is bad, and none when sector 1 is.
    if (entry.read == EntryRead::whole) {
      entry.intact = static_cast<std::size_t>(std::max(sector * kSectorBytes, start) - start);
    }
    if (state == Sector::unreadable) {
      entry.read = EntryRead::unreadable;
      entry.reason = *image_.unread_in(sector * kSectorBytes, 1);
      return;
    }
    entry.read = EntryRead::lost;
  }
}

// Counts by the file's length, not the image's, and leaves `unreadable` as it was unless the count
// stopped early.
std::uint64_t EntryScan::bytes_left(std::optional<Fault>& unreadable) const {
  if (const auto& uncounted = image_.uncounted()) {
    unreadable =
        Fault{.kind = FaultKind::unreadable,
              .block = static_cast<int>((uncounted->offset - DICT_HEADER_SIZE) / DICT_BLOCK_BYTES),
              .offset = uncounted->offset,
              .reason = uncounted->reason};
  }
  return image_.bytes_from(offset_of_entry(next_));
}

}  // namespace viruvu::dictionary
