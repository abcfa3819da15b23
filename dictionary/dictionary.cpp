#include "dictionary/dictionary.h"

#include <algorithm>
#include <array>
#include <limits>

#include "dictionary/create_dictionary.h"
#include "dictionary/dictionary_state.h"
#include "dictionary/faults.h"
#include "dictionary/insert_word.h"
#include "dictionary/last_read.h"
#include "dictionary/read_entry.h"
#include "dictionary/rebuild_index.h"
#include "dictionary/word_index.h"
#include "dictionary/words_check.h"
#include "platform/whole_write.h"

namespace viruvu::dictionary {
namespace {

static_assert(kMaxWords == DICT_MAX_ENTRIES - 2, "the two sentinels take two entries");
static_assert(kWordBytes == DICT_WORD_BYTES);
static_assert(kMaxBlocks == DICT_MAX_BLOCKS);

// Entries are numbered in 16 bits; a file whose words run past the last
// number has no end a listing could reach.
constexpr int kLastEntryNumber = std::numeric_limits<std::int16_t>::max();

Failure create_failure(std::int16_t code) {
  switch (code) {
    case 0:
      return Failure::none;
    case -3:
      return Failure::header_unwritten;
    default:
      return Failure::first_block_unwritten;
  }
}

// insert_word's -1 is both a full dictionary, which it leaves alone, and a
// positioning that failed for the moved tail or the key.
Failure insert_failure(std::int16_t code, bool was_full) {
  switch (code) {
    case 0:
      return Failure::none;
    case -1:
      return was_full ? Failure::full : Failure::tail_unpositioned;
    case -13:
      return Failure::fresh_block_unpositioned;
    case -31:
      return Failure::fresh_block_short;
    case -14:
      return Failure::block_unpositioned;
    case -23:
      return Failure::block_short;
    case -5:
      return Failure::tail_short;
    case -6:
      return Failure::write_back_unpositioned;
    case -7:
      return Failure::write_back_short;
    case -97:
      return Failure::key_before_every_entry;
    case -98:
      return Failure::key_after_last_entry;
    default:
      return Failure::no_valid_entries;
  }
}

Failure rebuild_failure(std::int16_t code) {
  switch (code) {
    case 0:
      return Failure::none;
    case -17:
      return Failure::header_read_unpositioned;
    case -25:
      return Failure::header_read_short;
    case -18:
      return Failure::first_entry_unpositioned;
    case -26:
      return Failure::first_entry_short;
    case -19:
      return Failure::header_write_unpositioned;
    default:
      return Failure::header_write_short;
  }
}

// read_entry's and the word index's codes for blocks they could not read.
Failure read_failure(int code) {
  return code == -1 ? Failure::entry_unpositioned : Failure::block_unread;
}

Fault short_block_fault(int block) {
  return {.kind = FaultKind::short_block, .block = block, .offset = block_offset(block)};
}

// Whether a whole entry of the blocks from `block` on, before offset
// `bound`, holds a word, read a block at a time; nothing, with the block in
// `unread`, when a block could not be read.
std::optional<bool> holds_words(platform::File& file, int block, std::uint64_t bound, int& unread) {
  std::array<std::uint8_t, DICT_BLOCK_BYTES> bytes;
  for (; block_offset(block) < bound; ++block) {
    const platform::Transfer transfer = platform::read_whole(file, block_offset(block), bytes);
    if (!transfer.positioned || transfer.error) {
      unread = block;
      return std::nullopt;
    }
    const std::size_t held = std::min<std::uint64_t>(transfer.bytes, bound - block_offset(block));
    for (std::size_t start = 0; start + DICT_ENTRY_SIZE <= held; start += DICT_ENTRY_SIZE) {
      DictionaryEntry entry;
      std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(start), entry.size(), entry.begin());
      if (kind_of(entry) == EntryKind::word) return true;
    }
    if (transfer.bytes < bytes.size()) break;
  }
  return false;
}

std::unique_ptr<DictionaryState> state_for(platform::File& file) {
  auto state = std::make_unique<DictionaryState>();
  state->file = &file;
  return state;
}

}  // namespace

bool storable(std::string_view word) {
  return !word.empty() && static_cast<std::uint8_t>(word.front()) < DICT_HIGH_SENTINEL;
}

Builder::Builder(platform::File& file, Lookups lookups)
    : state_(state_for(file)),
      index_(lookups == Lookups::kept ? std::make_unique<WordIndex>() : nullptr) {}
Builder::~Builder() = default;

Status Builder::create() { return {create_failure(create_dictionary(*state_))}; }

Status Builder::insert(std::string_view word) {
  const bool was_full = full();
  const Status status{insert_failure(insert_word(*state_, word), was_full)};
  if (status.ok() && index_) index_->insert(word);
  return status;
}

bool Builder::holds(std::string_view word) const { return index_ && index_->find(word) > 0; }

Finder::Finder() : index_(std::make_unique<WordIndex>()) {}
Finder::~Finder() = default;

Status Finder::load(platform::File& file, int words) {
  const int status = index_->load(file, words);
  return status == 0 ? Status{} : Status{read_failure(status)};
}

int Finder::find(std::string_view word) const { return index_->find(word); }

// insert_word leaves the header alone; a dictionary without words keeps
// the one create_dictionary wrote.
Status Builder::finish() {
  if (!state_->modified) return {};
  return {rebuild_failure(rebuild_index(*state_))};
}

int Builder::words() const { return state_->entry_count - 2; }

Reader::Reader(platform::File& file)
    : file_(std::make_unique<LastReadKept>(file)),
      state_(state_for(*file_)),
      words_check_(std::make_unique<WordsCheck>()) {}
Reader::~Reader() = default;

void Reader::end(Failure failure, std::optional<Fault> fault) {
  ended_ = true;
  status_ = {failure, std::move(fault)};
}

// Entry n, into `entry`; false, the listing ended, when its block could not
// be read whole or positioned to. read_entry's -1 is both an entry that
// begins with the high marker's byte, which comes back, and a block that
// cannot be positioned to, an entry of NUL bytes.
bool Reader::read(int n, DictionaryEntry& entry) {
  const std::int16_t result = read_entry(*state_, static_cast<std::int16_t>(n), entry);
  if (result == -2) {
    end(Failure::block_unread, short_block_fault(n / DICT_ENTRIES_PER_BLOCK));
    return false;
  }
  if (result == -1 && entry[0] != DICT_HIGH_SENTINEL) {
    end(Failure::entry_unpositioned);
    return false;
  }
  return true;
}

std::optional<std::string> Reader::next() {
  if (ended_) return std::nullopt;
  const int n = next_entry_;
  if (n == 1 && !starts_at_low_marker()) return std::nullopt;
  if (n > kLastEntryNumber) {
    end(Failure::no_end, entry_fault(FaultKind::no_high_marker, n));
    return std::nullopt;
  }
  DictionaryEntry entry;
  if (!read(n, entry)) return std::nullopt;
  if (entry[0] == DICT_HIGH_SENTINEL) {
    if (kind_of(entry) != EntryKind::high_marker && !first_fault_) {
      first_fault_ = words_check_->take(n, entry);
    }
    end_at_marker(n);
    return std::nullopt;
  }
  auto fault = words_check_->take(n, entry);
  if (!first_fault_) first_fault_ = std::move(fault);
  ++next_entry_;
  return text_of(entry);
}

// Entry 0, read with the block of the first words, is the low marker: a
// word there is one the listing would leave out, and it fails instead; any
// other damage there is the first met.
bool Reader::starts_at_low_marker() {
  DictionaryEntry entry;
  if (!read(0, entry)) return false;
  const EntryKind kind = kind_of(entry);
  if (kind == EntryKind::low_marker) return true;
  Fault fault = entry_fault(FaultKind::low_marker, 0);
  if (kind == EntryKind::word) {
    end(Failure::words_unlisted, std::move(fault));
    return false;
  }
  first_fault_ = std::move(fault);
  return true;
}

// The high marker ends the words: the entries after it in its block, which
// its read brought along, are empty, and the file ends with that block (as
// its length, where opening it told that, shows). Words after it are words
// that an entry which only looks like the marker cut off, or blocks out of
// their place: the listing fails rather than end short. Anything else
// there is the first damage met, if no other was.
void Reader::end_at_marker(int high_marker) {
  const int next_block = (high_marker / DICT_ENTRIES_PER_BLOCK + 1) * DICT_ENTRIES_PER_BLOCK;
  std::optional<Fault> after_end;
  for (int n = high_marker + 1; n < next_block && n <= kLastEntryNumber; ++n) {
    DictionaryEntry entry;
    if (read_entry(*state_, static_cast<std::int16_t>(n), entry) == -2) break;
    const EntryKind kind = kind_of(entry);
    if (kind == EntryKind::word) {
      return end(Failure::words_unlisted, entry_fault(FaultKind::not_empty_after_end, n));
    }
    if (kind != EntryKind::empty && !after_end) {
      after_end = entry_fault(FaultKind::not_empty_after_end, n);
    }
  }
  const std::uint64_t blocks_end = block_offset(next_block / DICT_ENTRIES_PER_BLOCK);
  const auto length = file_->length_when_opened();
  if (length && *length > blocks_end) {
    Fault bytes_after = bytes_after_fault(next_block, *length - blocks_end);
    const std::uint64_t bound = std::min<std::uint64_t>(*length, block_offset(DICT_MAX_BLOCKS));
    int unread = 0;
    const auto words = holds_words(*file_, next_block / DICT_ENTRIES_PER_BLOCK, bound, unread);
    if (!words) return end(Failure::block_unread, short_block_fault(unread));
    if (*words) return end(Failure::words_unlisted, std::move(bytes_after));
    if (!after_end) after_end = std::move(bytes_after);
  }
  if (!first_fault_) first_fault_ = std::move(after_end);
  end(Failure::none);
}

}  // namespace viruvu::dictionary
