#include "dictionary/entry_scan.h"

#include <algorithm>

#include "dictionary/faults.h"
#include "platform/whole_write.h"

namespace viruvu::dictionary {
namespace {

constexpr std::size_t kShortestLostSector = 2 * DICT_ENTRY_SIZE - 1;

std::uint64_t offset_of_entry(int n) {
  return DICT_HEADER_SIZE + std::uint64_t{DICT_ENTRY_SIZE} * static_cast<unsigned>(n);
}

bool failed(const platform::Transfer& transfer) { return !transfer.positioned || transfer.error; }

}  // namespace

Fault cut_short_at(int n, std::uint64_t end) {
  const int block = n / DICT_ENTRIES_PER_BLOCK;
  Fault fault = entry_fault(FaultKind::cut_short, n);
  fault.offset = end;
  fault.found = end - offset_of_entry(block * DICT_ENTRIES_PER_BLOCK);
  return fault;
}

std::optional<Fault> end_fault(const EntryScan& scan, int high_marker) {
  const int n = scan.next_entry();
  if (high_marker < 0 && n >= DICT_MAX_ENTRIES) {
    return entry_fault(FaultKind::no_high_marker, DICT_MAX_ENTRIES);
  }
  if (scan.partial_bytes() > 0 || n == 0) return cut_short_at(n, scan.end());
  const int blocks_end = (high_marker / DICT_ENTRIES_PER_BLOCK + 1) * DICT_ENTRIES_PER_BLOCK;
  if (high_marker >= 0 && n >= blocks_end) return std::nullopt;
  if (n % DICT_ENTRIES_PER_BLOCK != 0) return cut_short_at(n, scan.end());
  return entry_fault(FaultKind::no_high_marker, n);
}

std::optional<ScannedEntry> EntryScan::next() {
  if (ended_) return std::nullopt;
  if (next_ == DICT_MAX_ENTRIES) {
    ended_ = true;
    end_ = offset_of_entry(next_);
    return std::nullopt;
  }
  const int run = next_ / kRunEntries;
  if (run != run_) load_run(run);
  const int index = next_ % kRunEntries;
  const std::size_t start = static_cast<std::size_t>(index) * DICT_ENTRY_SIZE;
  if (start + DICT_ENTRY_SIZE > size_) {
    ended_ = true;
    partial_ = size_ > start ? size_ - start : 0;
    end_ = offset_of_entry(next_) + partial_;
    return std::nullopt;
  }
  ScannedEntry entry{.n = next_};
  std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(start), DICT_ENTRY_SIZE,
              entry.bytes.begin());
  read_of(entry, index);
  ++next_;
  return entry;
}

// Sector by sector, so that a sector that cannot be read costs only the
// entries that reach into it; none after the sector that holds the end of
// the 127th block, and of that one only the bytes up to that end.
void EntryScan::load_run(int run) {
  run_ = run;
  const std::uint64_t offset = offset_of_entry(run * kRunEntries);
  sectors_.fill(Sector::read);
  reasons_ = {};
  size_ = 0;
  for (std::size_t sector = 0; sector < sectors_.size(); ++sector) {
    const std::size_t start = sector * kSectorBytes;
    if (offset + start >= block_offset(DICT_MAX_BLOCKS)) break;
    const auto part = std::span(bytes_).subspan(start, kSectorBytes);
    const platform::Transfer transfer = platform::read_whole(file_, offset + start, part);
    if (failed(transfer)) {
      sectors_[sector] = Sector::unreadable;
      reasons_[sector] = file_.failure();
      size_ = start + kSectorBytes;
      continue;
    }
    size_ = start + transfer.bytes;
    if (transfer.bytes < part.size()) break;
  }
  size_ = std::min<std::size_t>(size_, block_offset(DICT_MAX_BLOCKS) - offset);
  find_lost_sectors(offset, run * kRunEntries);
}

void EntryScan::find_lost_sectors(std::uint64_t offset, int first_entry) {
  for (std::size_t sector = 0; sector < sectors_.size(); ++sector) {
    const std::size_t start = sector * kSectorBytes;
    if (start >= size_) return;
    if (sectors_[sector] != Sector::read) continue;
    const std::size_t length = std::min<std::size_t>(kSectorBytes, size_ - start);
    const auto bytes = std::span(bytes_).subspan(start, length);
    if (length < kShortestLostSector ||
        std::any_of(bytes.begin(), bytes.end(), [&](std::uint8_t b) { return b != bytes[0]; })) {
      continue;
    }
    sectors_[sector] = Sector::lost;
    add_lost_sector(offset + start, length, bytes[0],
                    first_entry + static_cast<int>(start / DICT_ENTRY_SIZE),
                    first_entry + static_cast<int>((start + length - 1) / DICT_ENTRY_SIZE));
  }
}

// A lost sector that goes on from the last, with the same byte, makes that
// one longer, and reach into another block: a sector is longer than a
// block.
void EntryScan::add_lost_sector(std::uint64_t offset, std::size_t length, std::uint8_t fill,
                                int first, int last) {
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
void EntryScan::read_of(ScannedEntry& entry, int index) const {
  const auto start = static_cast<std::size_t>(index) * DICT_ENTRY_SIZE;
  for (std::size_t sector = start / kSectorBytes;
       sector <= (start + DICT_ENTRY_SIZE - 1) / kSectorBytes; ++sector) {
    if (sectors_[sector] == Sector::read) continue;
    if (entry.read == EntryRead::whole) {
      entry.intact = std::max(sector * kSectorBytes, start) - start;
    }
    if (sectors_[sector] == Sector::unreadable) {
      entry.read = EntryRead::unreadable;
      entry.reason = reasons_[sector];
      return;
    }
    entry.read = EntryRead::lost;
  }
}

std::uint64_t EntryScan::bytes_left(std::optional<Fault>& unreadable) {
  const std::uint64_t start = offset_of_entry(next_);
  if (const auto length = file_.length_when_opened()) return *length > start ? *length - start : 0;
  std::vector<std::uint8_t> chunk(1 << 16);
  std::uint64_t bytes = 0;
  for (;;) {
    const platform::Transfer transfer = platform::read_whole(file_, start + bytes, chunk);
    if (failed(transfer)) {
      unreadable = Fault{.kind = FaultKind::unreadable,
                         .block = next_ / DICT_ENTRIES_PER_BLOCK,
                         .offset = start + bytes,
                         .reason = file_.failure()};
      return bytes;
    }
    bytes += transfer.bytes;
    if (transfer.bytes < chunk.size()) return bytes;
  }
}

}  // namespace viruvu::dictionary
