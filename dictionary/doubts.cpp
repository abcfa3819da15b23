#include "dictionary/doubts.h"

#include <algorithm>

#include "dictionary/faults.h"
#include "dictionary/order_breaks.h"

namespace viruvu::dictionary {
namespace {

constexpr std::uint8_t kFirstFillByte = DICT_HIGH_SENTINEL;

std::size_t longest_fill_run(const std::string& text) {
  std::size_t longest = 0;
  std::size_t run = 0;
  for (const char c : text) {
    run = static_cast<std::uint8_t>(c) >= kFirstFillByte ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return longest;
}

// How a block of the file stands against the header's index keys.
struct BlockPlace {
  int moved_from = -1;  // the block whose key it begins as, when not its own
  bool unlike_key = false;
};

class Places {
 public:
  explicit Places(const Landmarks& landmarks);

  const BlockPlace& of(int n) const {
    const auto block = static_cast<std::size_t>(n / DICT_ENTRIES_PER_BLOCK);
    return block < places_.size() ? places_[block] : kInPlace;
  }

 private:
  static constexpr BlockPlace kInPlace{};
  std::vector<BlockPlace> places_;
};

Places::Places(const Landmarks& landmarks) : places_(landmarks.block_starts.size()) {
  if (!landmarks.keys) return;
  const auto& keys = *landmarks.keys;
  for (std::size_t block = 0; block < places_.size() && block < keys.size(); ++block) {
    const auto& start = landmarks.block_starts[block];
    if (!start || *start == keys[block]) continue;
    const auto other = std::find(keys.begin(), keys.end(), *start);
    if (*start != kAbsentBlockKey && other != keys.end()) {
      places_[block].moved_from = static_cast<int>(other - keys.begin());
    } else {
      places_[block].unlike_key = true;
    }
  }
}

// The high marker that ends the words: the first not in a moved block.
int end_of_words(const Landmarks& landmarks, const Places& places) {
  for (const int marker : landmarks.high_markers) {
    if (places.of(marker).moved_from < 0) return marker;
  }
  return -1;
}

Fault doubt(FaultKind kind, const PlacedWord& word) {
  Fault fault = entry_fault(kind, word.n);
  fault.word = word.text;
  return fault;
}

// What becomes of each word before its order is looked at.
struct Judged {
  std::optional<Fault> doubt = std::nullopt;  // a doubt that holds whatever the order
  bool moved = false;                         // in a moved block: doubtful if it breaks the order
};

Judged judged_in_place(const PlacedWord& word, const Landmarks& landmarks, const Places& places,
                       int end) {
  const BlockPlace& place = places.of(word.n);
  if (const std::size_t run = longest_fill_run(word.text); run >= kFillRun) {
    Fault fault = doubt(FaultKind::fill_run, word);
    fault.length = run;
    return {.doubt = fault};
  }
  if (end >= 0 && word.n > end) {
    Fault fault = doubt(FaultKind::after_high_marker, word);
    fault.other_entry = end;
    return {.doubt = fault};
  }
  if (place.moved_from >= 0) return {.moved = true};
  if (place.unlike_key && word.n % DICT_ENTRIES_PER_BLOCK == 0) {
    Fault fault = doubt(FaultKind::unlike_key, word);
    fault.key = word.n / DICT_ENTRIES_PER_BLOCK;
    fault.found = key_number((*landmarks.keys)[static_cast<std::size_t>(fault.key)]);
    return {.doubt = fault};
  }
  return {};
}

// The words of moved blocks between two words in order (or before the
// first, or after the last): those that sort outside the two, and of the
// rest those that break the order among themselves, are doubtful.
void doubt_moved_between(const PlacedWords& words, const Places& places,
                         const std::vector<std::size_t>& moved, const std::string* low,
                         const std::string* high, std::vector<Judged>& judged) {
  std::vector<std::size_t> fitting;
  std::vector<std::string> texts;
  const auto doubt_moved = [&](std::size_t i) {
    judged[i].doubt = doubt(FaultKind::moved_block, words[i]);
    judged[i].doubt->key = places.of(words[i].n).moved_from;
  };
  for (const std::size_t i : moved) {
    if ((low && words[i].text < *low) || (high && *high < words[i].text)) {
      doubt_moved(i);
      continue;
    }
    fitting.push_back(i);
    texts.push_back(words[i].text);
  }
  for (const OrderBreak& at : order_breaks(texts)) doubt_moved(fitting[at.index]);
}

void doubt_moved_out_of_order(const PlacedWords& words, const Places& places,
                              const std::vector<bool>& in_order, std::vector<Judged>& judged) {
  const std::string* low = nullptr;
  std::vector<std::size_t> moved;
  for (std::size_t i = 0; i <= words.size(); ++i) {
    if (i < words.size() && !in_order[i]) {
      if (judged[i].moved) moved.push_back(i);
      continue;
    }
    const std::string* high = i < words.size() ? &words[i].text : nullptr;
    doubt_moved_between(words, places, moved, low, high, judged);
    moved.clear();
    low = high;
  }
}

}  // namespace

std::vector<std::optional<Fault>> doubts(const PlacedWords& words, const Landmarks& landmarks) {
  const Places places(landmarks);
  const int end = end_of_words(landmarks, places);
  std::vector<Judged> judged;
  std::vector<std::size_t> left;  // the words left for their order
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < words.size(); ++i) {
    judged.push_back(judged_in_place(words[i], landmarks, places, end));
    if (judged.back().doubt || judged.back().moved) continue;
    left.push_back(i);
    texts.push_back(words[i].text);
  }
  std::vector<bool> in_order(words.size(), false);
  for (const std::size_t i : left) in_order[i] = true;
  for (const OrderBreak& at : order_breaks(texts)) {
    judged[left[at.index]].doubt =
        out_of_order_fault(words[left[at.index]], words[left[at.other]], at.sorts_after);
    in_order[left[at.index]] = false;
  }
  doubt_moved_out_of_order(words, places, in_order, judged);
  std::vector<std::optional<Fault>> doubts;
  for (Judged& word : judged) doubts.push_back(std::move(word.doubt));
  return doubts;
}

}  // namespace viruvu::dictionary
