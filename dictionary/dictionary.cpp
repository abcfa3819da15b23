#include "dictionary/dictionary.h"

#include <limits>

#include "dictionary/create_dictionary.h"
#include "dictionary/dictionary_state.h"
#include "dictionary/insert_word.h"
#include "dictionary/last_read.h"
#include "dictionary/read_entry.h"
#include "dictionary/rebuild_index.h"
#include "dictionary/word_index.h"

namespace viruvu::dictionary {
namespace {

static_assert(kMaxWords == DICT_MAX_ENTRIES - 2, "the two sentinels take two entries");
static_assert(kWordBytes == DICT_WORD_BYTES);

// Entries are numbered in 16 bits; a file whose words run past the last
// number has no end a listing could reach.
constexpr std::int16_t kLastEntryNumber = std::numeric_limits<std::int16_t>::max();

Status failed(Step step, std::int16_t code) { return code == 0 ? Status{} : Status{step, code}; }

std::unique_ptr<DictionaryState> state_for(platform::File& file) {
  auto state = std::make_unique<DictionaryState>();
  state->file = &file;
  return state;
}

}  // namespace

bool storable(std::string_view word) {
  return !word.empty() && static_cast<std::uint8_t>(word.front()) < DICT_HIGH_SENTINEL;
}

Builder::Builder(platform::File& file)
    : state_(state_for(file)), index_(std::make_unique<WordIndex>(file)) {}
Builder::~Builder() = default;

Status Builder::create() { return failed(Step::create, create_dictionary(*state_)); }

// Every insertion moves entries, so the index forgets the blocks' first
// entries it knew.
Status Builder::insert(std::string_view word) {
  index_->forget();
  return failed(Step::insert, insert_word(*state_, word));
}

Status Builder::holds(std::string_view word, bool& held) {
  const int entry = index_->find(word, words());
  held = entry > 0;
  return entry < 0 ? Status{Step::read, static_cast<std::int16_t>(entry)} : Status{};
}

Finder::Finder(platform::File& file, int words)
    : index_(std::make_unique<WordIndex>(file)), words_(words) {}
Finder::~Finder() = default;

Status Finder::find(std::string_view word, int& entry) {
  entry = index_->find(word, words_);
  if (entry >= 0) return {};
  const auto code = static_cast<std::int16_t>(entry);
  entry = 0;
  return {Step::read, code};
}

// insert_word leaves the header alone; a dictionary without words keeps
// the one create_dictionary wrote.
Status Builder::finish() {
  if (!state_->modified) return {};
  return failed(Step::rebuild, rebuild_index(*state_));
}

int Builder::words() const { return state_->entry_count - 2; }

Reader::Reader(platform::File& file)
    : file_(std::make_unique<LastReadKept>(file)), state_(state_for(*file_)) {}
Reader::~Reader() = default;

// read_entry's -1 is both the end of the words (the entry is the high
// sentinel, whose text comes back) and a block that cannot be positioned
// to (no text): only the first is an end.
std::optional<std::string> Reader::next() {
  if (ended_) return std::nullopt;
  std::string word;
  const std::int16_t n = static_cast<std::int16_t>(next_entry_);
  const std::int16_t result = next_entry_ > kLastEntryNumber ? -1 : read_entry(*state_, n, word);
  if (result > 0) {
    ++next_entry_;
    return word;
  }
  ended_ = true;
  if (word.empty()) status_ = {Step::read, result};
  return std::nullopt;
}

}  // namespace viruvu::dictionary
