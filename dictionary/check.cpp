// The check of a whole dictionary: every entry is read, in the order of the
// file, and held against the format; the header last, once the entries
// have shown how many words and blocks there are.

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <vector>

#include "dictionary/dictionary.h"
#include "dictionary/entry_scan.h"
#include "dictionary/faults.h"
#include "dictionary/read_entry.h"
#include "dictionary/words_check.h"

namespace viruvu::dictionary {
namespace {

const IndexKey kLowMarkerKey = {DICT_LOW_MARKER, DICT_LOW_MARKER, DICT_LOW_MARKER, DICT_LOW_MARKER};

bool last_of_block(int n) { return n % DICT_ENTRIES_PER_BLOCK == DICT_ENTRIES_PER_BLOCK - 1; }

// The key a block's index key must be: key 0 always the low marker's, any
// other the start of its block's first entry, when that entry is sound (a
// damaged one is named itself; the key is no clue to it).
std::optional<IndexKey> expected_key(const ScannedEntry& first) {
  if (first.n == 0) return kLowMarkerKey;
  if (first.read != EntryRead::whole || !is_sound(kind_of(first.bytes))) return std::nullopt;
  return key_of(first.bytes);
}

class Checker {
 public:
  explicit Checker(const DictionaryImage& image) : image_(image), scan_(image) {}

  CheckReport run();

 private:
  enum class Phase { low_marker, words, after_end };

  bool read_header();
  void take_entries();
  void take(const ScannedEntry& entry);
  void take_kind(int n, const DictionaryEntry& bytes);
  void file_ends();
  void count_bytes_after();
  void check_header();
  void check_keys();
  int blocks() const;

  const DictionaryImage& image_;
  EntryScan scan_;
  std::array<std::uint8_t, DICT_HEADER_SIZE> header_{};
  bool header_read_ = false;
  std::vector<Fault> header_faults_;
  std::vector<Fault> faults_;
  PlacedWords words_;  // between the markers, for their order
  Phase phase_ = Phase::low_marker;
  int high_marker_ = -1;  // its entry number, once met
  // Whether entries could not be read: the high marker may stand among
  // them, so neither its absence nor the empty entries right after them
  // are faults.
  bool unread_ = false;
  bool after_unread_ = false;
  // Of each block, the key its index key must be, when that is known.
  std::vector<std::optional<IndexKey>> keys_;
};

CheckReport Checker::run() {
  if (!read_header()) return {.faults = std::move(faults_)};
  take_entries();
  check_header();

  CheckReport report{.faults = std::move(header_faults_)};
  // The words out of order and the lost sectors among the entries' faults,
  // by offset; no lost sector of the bytes after the blocks taken, which
  // the scan's last run read along.
  const auto by_offset = [](const Fault& a, const Fault& b) { return a.offset < b.offset; };
  std::vector<Fault> entry_faults;
  const std::vector<Fault> order = order_faults(words_);
  std::merge(faults_.begin(), faults_.end(), order.begin(), order.end(),
             std::back_inserter(entry_faults), by_offset);
  const auto& lost = scan_.lost_sectors();
  const auto taken_end = std::find_if(lost.begin(), lost.end(), [&](const Fault& sector) {
    return sector.entry >= scan_.next_entry();
  });
  std::merge(entry_faults.begin(), entry_faults.end(), lost.begin(), taken_end,
             std::back_inserter(report.faults), by_offset);
  if (report.sound()) {
    report.words = high_marker_ - 1;
    report.blocks = blocks();
  }
  return report;
}

// A file shorter than its header has nothing else to check; a header the
// system could not read leaves the entries to check.
bool Checker::read_header() {
  if (const auto* reason = image_.unread_in(0, DICT_HEADER_SIZE)) {
    faults_.push_back({.kind = FaultKind::unreadable, .reason = *reason});
    return true;
  }
  if (image_.size() < header_.size()) {
    faults_.push_back(header_cut_fault(image_.size()));
    return false;
  }
  std::copy_n(image_.bytes().begin(), header_.size(), header_.begin());
  header_read_ = true;
  return true;
}

// Up to the end of the block that holds the high marker, or of the last
// block a dictionary can have; whatever follows is only counted, by the
// file's length where it tells that.
void Checker::take_entries() {
  while (const auto entry = scan_.next()) {
    take(*entry);
    if (!last_of_block(entry->n)) continue;
    if (phase_ != Phase::after_end && entry->n < DICT_MAX_ENTRIES - 1) continue;
    if (phase_ != Phase::after_end && !unread_) {
      faults_.push_back(entry_fault(FaultKind::no_high_marker, DICT_MAX_ENTRIES));
    }
    count_bytes_after();
    return;
  }
  file_ends();
}

void Checker::take(const ScannedEntry& entry) {
  if (entry.n % DICT_ENTRIES_PER_BLOCK == 0) keys_.push_back(expected_key(entry));
  switch (entry.read) {
    case EntryRead::whole:
      take_kind(entry.n, entry.bytes);
      return;
    case EntryRead::unreadable: {
      Fault fault = entry_fault(FaultKind::unreadable, entry.n);
      fault.reason = entry.reason;
      add_fault(faults_, std::move(fault));
      unread_ = after_unread_ = true;
      break;
    }
    case EntryRead::lost:  // named with its sector
      break;
  }
  if (phase_ == Phase::low_marker) phase_ = Phase::words;
}

void Checker::take_kind(int n, const DictionaryEntry& bytes) {
  const EntryKind kind = kind_of(bytes);
  switch (phase_) {
    case Phase::low_marker:
      if (kind != EntryKind::low_marker) faults_.push_back(entry_fault(FaultKind::low_marker, n));
      phase_ = Phase::words;
      return;
    case Phase::words:
      if (kind == EntryKind::empty && after_unread_) return;
      after_unread_ = false;
      if (kind == EntryKind::high_marker) {
        high_marker_ = n;
        phase_ = Phase::after_end;
      } else if (auto fault = word_fault(n, bytes)) {
        add_fault(faults_, std::move(*fault));
      } else {
        words_.push_back({.n = n, .text = text_of(bytes)});
      }
      return;
    case Phase::after_end:
      if (kind != EntryKind::empty)
        add_fault(faults_, entry_fault(FaultKind::not_empty_after_end, n));
      return;
  }
}

// The file ends before the last entry of the high marker's block.
void Checker::file_ends() {
  auto fault = end_fault(image_, high_marker_);
  if (!fault || (fault->kind == FaultKind::no_high_marker && unread_)) return;
  faults_.push_back(std::move(*fault));
}

void Checker::count_bytes_after() {
  std::optional<Fault> unreadable;
  const std::uint64_t bytes = scan_.bytes_left(unreadable);
  if (bytes > 0) faults_.push_back(bytes_after_fault(scan_.next_entry(), bytes));
  if (unreadable) faults_.push_back(std::move(*unreadable));
}

// The blocks the dictionary has: up to the high marker's, or, without one,
// those the file holds.
int Checker::blocks() const {
  if (high_marker_ >= 0) return high_marker_ / DICT_ENTRIES_PER_BLOCK + 1;
  return static_cast<int>(keys_.size());
}

void Checker::check_header() {
  if (!header_read_) return;
  const auto add = [&](FaultKind kind, std::uint64_t offset, std::uint64_t found,
                       std::uint64_t expected) {
    header_faults_.push_back(
        {.kind = kind, .offset = offset, .found = found, .expected = expected});
  };
  check_keys();
  if (header_[DICT_ZERO_BYTE_OFFSET] != 0) {
    add(FaultKind::byte_508, DICT_ZERO_BYTE_OFFSET, header_[DICT_ZERO_BYTE_OFFSET], 0);
  }
  if (header_[DICT_ENTRY_SIZE_OFFSET] != DICT_ENTRY_SIZE) {
    add(FaultKind::entry_size, DICT_ENTRY_SIZE_OFFSET, header_[DICT_ENTRY_SIZE_OFFSET],
        DICT_ENTRY_SIZE);
  }
  const auto count = static_cast<std::uint64_t>(header_[DICT_ENTRY_COUNT_OFFSET] << 8 |
                                                header_[DICT_ENTRY_COUNT_OFFSET + 1]);
  const auto in_use = static_cast<std::uint64_t>(high_marker_ + 1);
  if (high_marker_ >= 0 && count != in_use) {
    add(FaultKind::entry_count, DICT_ENTRY_COUNT_OFFSET, count, in_use);
  }
}

// Key k of a block there is must be the start of its first entry; without
// a high marker, only the keys of the blocks the file holds are known.
void Checker::check_keys() {
  const int blocks = this->blocks();
  for (int block = 0; block < DICT_MAX_BLOCKS; ++block) {
    const IndexKey key = index_key(header_, block);
    const Fault fault{.kind = FaultKind::index_key,
                      .offset = static_cast<std::uint64_t>(DICT_INDEX_KEY_BYTES * block),
                      .found = key_number(key),
                      .key = block,
                      .last_key = block};
    if (block < blocks) {
      const auto& expected = keys_[static_cast<std::size_t>(block)];
      if (expected && key != *expected) {
        header_faults_.push_back(fault);
        header_faults_.back().expected = key_number(*expected);
      }
      continue;
    }
    if (high_marker_ < 0 || key == kAbsentBlockKey) continue;
    Fault* last = header_faults_.empty() ? nullptr : &header_faults_.back();
    if (last && last->kind == FaultKind::absent_block_keys && last->last_key + 1 == block) {
      last->last_key = block;
      continue;
    }
    header_faults_.push_back(fault);
    header_faults_.back().kind = FaultKind::absent_block_keys;
    header_faults_.back().expected = key_number(kAbsentBlockKey);
  }
}

}  // namespace

int CheckReport::unread() const {
  return static_cast<int>(std::count_if(faults.begin(), faults.end(), [](const Fault& fault) {
    return fault.kind == FaultKind::unreadable;
  }));
}

Status CheckReport::status() const {
  if (sound()) return {};
  const auto unread = std::find_if(faults.begin(), faults.end(), [](const Fault& fault) {
    return fault.kind == FaultKind::unreadable;
  });
  if (unread != faults.end()) return {.step = Step::check, .reason = unread->reason};
  return {.step = Step::check, .fault = faults.front()};
}

CheckReport check(const DictionaryImage& image) {
  Checker checker(image);
  return checker.run();
}

}  // namespace viruvu::dictionary
