#include "dictionary/dictionary.h"

#include <algorithm>

#include "dictionary/create_dictionary.h"
#include "dictionary/dictionary_state.h"
#include "dictionary/entry_scan.h"
#include "dictionary/faults.h"
#include "dictionary/insert_word.h"
#include "dictionary/read_entry.h"
#include "dictionary/rebuild_index.h"
#include "dictionary/word_index.h"
#include "dictionary/words_check.h"

namespace viruvu::dictionary {
namespace {

static_assert(kMaxWords == DICT_MAX_ENTRIES - 2, "the two markers take two entries");
static_assert(kWordBytes == DICT_WORD_BYTES);
static_assert(kMaxBlocks == DICT_MAX_BLOCKS);

std::unique_ptr<DictionaryState> state_for(platform::File& file) {
  auto state = std::make_unique<DictionaryState>();
  state->file = &file;
  return state;
}

// The status of a routine that gave `code` at `step`: a failure, for the
// reason the file gives, unless the code is 0.
Status routine_status(Step step, std::int16_t code, const platform::File& file) {
  if (code == 0) return {};
  return {.step = step, .code = code, .reason = file.failure()};
}

// Whether any whole entry of the image from `offset` on holds a word.
bool holds_words(const DictionaryImage& image, std::uint64_t offset) {
  const auto bytes = image.bytes();
  for (std::uint64_t start = offset; start + DICT_ENTRY_SIZE <= bytes.size();
       start += DICT_ENTRY_SIZE) {
    DictionaryEntry entry;
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(start), entry.size(), entry.begin());
    if (kind_of(entry) == EntryKind::word) return true;
  }
  return false;
}

}  // namespace

Status no_file(platform::Failure reason) {
  return {.step = Step::create, .code = -2, .reason = std::move(reason)};
}

bool storable(std::string_view word) {
  return !word.empty() && static_cast<std::uint8_t>(word.front()) < DICT_HIGH_MARKER;
}

Builder::Builder(platform::File& file, Lookups lookups)
    : state_(state_for(file)),
      index_(lookups == Lookups::kept ? std::make_unique<WordIndex>() : nullptr) {}
Builder::~Builder() = default;

Status Builder::create() {
  return routine_status(Step::create, create_dictionary(*state_), *state_->file);
}

// insert_word's -1 is both a full dictionary, which it leaves alone, and a
// positioning that failed for the moved tail or the key.
Status Builder::insert(std::string_view word) {
  const bool was_full = full();
  const std::int16_t code = insert_word(*state_, word);
  if (code == -1 && was_full) return kFull;
  const Status status = routine_status(Step::insert, code, *state_->file);
  if (status.ok() && index_) index_->insert(word);
  return status;
}

// insert_word leaves the header alone; a dictionary without words keeps
// the one create_dictionary wrote.
Status Builder::finish() {
  if (!state_->modified) return {};
  return routine_status(Step::rebuild, rebuild_index(*state_), *state_->file);
}

int Builder::words() const { return state_->entry_count - 2; }

bool Builder::holds(std::string_view word) const { return index_ && index_->find(word) > 0; }

Finder::Finder() : index_(std::make_unique<WordIndex>()) {}
Finder::~Finder() = default;

void Finder::load(const DictionaryImage& image, int words) { index_->load(image.bytes(), words); }

int Finder::find(std::string_view word) const { return index_->find(word); }

Reader::Reader(const DictionaryImage& image)
    : image_(image), words_check_(std::make_unique<WordsCheck>()) {}
Reader::~Reader() = default;

void Reader::end(Status status) {
  ended_ = true;
  status_ = std::move(status);
}

// Entry n, into `entry`; false, the listing ended, when its block is not in
// the image whole: the system's reason for a sector of it that could not
// be read, or where the file ends.
bool Reader::read(int n, DictionaryEntry& entry) {
  if (read_entry(image_, static_cast<std::int16_t>(n), entry) != -2) return true;
  const std::uint32_t block = block_offset(n / DICT_ENTRIES_PER_BLOCK);
  if (const auto* reason = image_.unread_in(block, DICT_BLOCK_BYTES)) {
    end({.step = Step::list, .reason = *reason});
  } else {
    end({.step = Step::list, .fault = end_fault(image_, -1)});
  }
  return false;
}

std::optional<std::string> Reader::next() {
  if (ended_) return std::nullopt;
  const int n = next_entry_;
  if (n == 1 && !starts_at_low_marker()) return std::nullopt;
  if (n == DICT_MAX_ENTRIES) {
    end({.step = Step::list, .fault = entry_fault(FaultKind::no_high_marker, n)});
    return std::nullopt;
  }
  DictionaryEntry entry;
  if (!read(n, entry)) return std::nullopt;
  if (entry[0] == DICT_HIGH_MARKER) {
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

// Entry 0, in the block of the first words, is the low marker: a word
// there is one the listing would leave out, and it fails instead; any
// other damage there is the first met.
bool Reader::starts_at_low_marker() {
  DictionaryEntry entry;
  if (!read(0, entry)) return false;
  const EntryKind kind = kind_of(entry);
  if (kind == EntryKind::low_marker) return true;
  Fault fault = entry_fault(FaultKind::low_marker, 0);
  if (kind == EntryKind::word) {
    end({.step = Step::list, .fault = std::move(fault)});
    return false;
  }
  first_fault_ = std::move(fault);
  return true;
}

// The high marker ends the words: the entries after it in its block are
// empty, and the file ends with that block (as its length shows). Words
// after it are words that an entry which only looks like the marker cut
// off, or blocks out of their place: the listing fails rather than end
// short. Anything else there is the first damage met, if no other was.
void Reader::end_at_marker(int high_marker) {
  const int next_block = high_marker / DICT_ENTRIES_PER_BLOCK + 1;
  const auto words_unlisted = [&](Fault where) {
    end({.step = Step::list, .fault = std::move(where)});
  };
  std::optional<Fault> after_end;
  for (int n = high_marker + 1; n < next_block * DICT_ENTRIES_PER_BLOCK; ++n) {
    DictionaryEntry entry;
    read_entry(image_, static_cast<std::int16_t>(n), entry);  // of the marker's block, whole
    const EntryKind kind = kind_of(entry);
    if (kind == EntryKind::word) {
      return words_unlisted(entry_fault(FaultKind::not_empty_after_end, n));
    }
    if (kind != EntryKind::empty && !after_end) {
      after_end = entry_fault(FaultKind::not_empty_after_end, n);
    }
  }
  const std::uint32_t blocks_end = block_offset(next_block);
  if (const std::uint64_t after = image_.bytes_from(blocks_end)) {
    Fault bytes_after = bytes_after_fault(next_block * DICT_ENTRIES_PER_BLOCK, after);
    const std::uint64_t held = image_.size() > blocks_end ? image_.size() - blocks_end : 0;
    if (const auto* reason = image_.unread_in(blocks_end, held)) {
      return end({.step = Step::list, .reason = *reason});
    }
    if (holds_words(image_, blocks_end)) return words_unlisted(std::move(bytes_after));
    if (!after_end) after_end = std::move(bytes_after);
  }
  if (!first_fault_) first_fault_ = std::move(after_end);
  end({});
}

}  // namespace viruvu::dictionary
