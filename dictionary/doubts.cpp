#include "dictionary/doubts.h"

#include <algorithm>
#include <numeric>

#include "dictionary/faults.h"
#include "dictionary/order_breaks.h"

namespace viruvu::dictionary {
namespace {

constexpr std::uint8_t kFirstFillByte = DICT_HIGH_MARKER;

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
  bool absent = false;  // its key is an absent block's, yet it holds entries
  bool unlike_key = false;

  bool out_of_place() const { return moved_from >= 0 || absent; }
};

// The blocks of the file as the header's index keys place them.
class Places {
 public:
  explicit Places(const Landmarks& landmarks);

  const BlockPlace& of(int n) const {
    const auto block = static_cast<std::size_t>(n / DICT_ENTRIES_PER_BLOCK);
    return block < places_.size() ? places_[block] : kInPlace;
  }

  // Where entry n belongs, as the keys tell: a moved block's entries where
  // the block it begins as stands, after that block's own.
  std::pair<int, int> place_of(int n) const {
    const int moved_from = of(n).moved_from;
    return {moved_from >= 0 ? moved_from : n / DICT_ENTRIES_PER_BLOCK, n};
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
    } else if (keys[block] == kAbsentBlockKey) {
      places_[block].absent = true;
    } else {
      places_[block].unlike_key = true;
    }
  }
}

// The high marker that ends the words: the first where the keys place it.
std::optional<int> end_of_words(const Landmarks& landmarks, const Places& places) {
  const auto& markers = landmarks.high_markers;
  const auto first = std::min_element(markers.begin(), markers.end(), [&](int a, int b) {
    return places.place_of(a) < places.place_of(b);
  });
  if (first == markers.end()) return std::nullopt;
  return *first;
}

Fault doubt(FaultKind kind, const PlacedWord& word) {
  Fault fault = entry_fault(kind, word.n);
  fault.word = word.text;
  return fault;
}

// The doubts that hold whatever the order: fill bytes, a place after the
// words' end, a block's first word that no key holds.
std::optional<Fault> doubt_in_place(const PlacedWord& word, const Landmarks& landmarks,
                                    const Places& places, std::optional<int> end) {
  if (const std::size_t run = longest_fill_run(word.text); run >= kFillRun) {
    Fault fault = doubt(FaultKind::fill_run, word);
    fault.length = run;
    return fault;
  }
  if (end && places.place_of(*end) < places.place_of(word.n)) {
    Fault fault = doubt(FaultKind::after_high_marker, word);
    fault.other_entry = *end;
    return fault;
  }
  if (places.of(word.n).unlike_key && word.n % DICT_ENTRIES_PER_BLOCK == 0) {
    Fault fault = doubt(FaultKind::unlike_key, word);
    fault.key = word.n / DICT_ENTRIES_PER_BLOCK;
    fault.found = key_number((*landmarks.keys)[static_cast<std::size_t>(fault.key)]);
    return fault;
  }
  return std::nullopt;
}

// A word that breaks the order: in its place, against the word in order it
// is held against; in a block out of place, for that block.
Fault order_doubt(const PlacedWord& word, const PlacedWord& other, bool sorts_after,
                  const Places& places) {
  const BlockPlace& place = places.of(word.n);
  if (!place.out_of_place()) return out_of_order_fault(word, other, sorts_after);
  Fault fault = doubt(place.absent ? FaultKind::in_absent_block : FaultKind::moved_block, word);
  fault.key = place.moved_from;
  return fault;
}

}  // namespace

std::vector<std::optional<Fault>> doubts(const PlacedWords& words, const Landmarks& landmarks) {
  const Places places(landmarks);
  const std::optional<int> end = end_of_words(landmarks, places);
  std::vector<std::size_t> placed(words.size());
  std::iota(placed.begin(), placed.end(), std::size_t{0});
  std::stable_sort(placed.begin(), placed.end(), [&](std::size_t a, std::size_t b) {
    return places.place_of(words[a].n) < places.place_of(words[b].n);
  });
  std::vector<std::optional<Fault>> doubts(words.size());
  std::vector<std::size_t> left;  // the words left for their order, as placed
  std::vector<std::string> texts;
  for (const std::size_t i : placed) {
    doubts[i] = doubt_in_place(words[i], landmarks, places, end);
    if (doubts[i]) continue;
    left.push_back(i);
    texts.push_back(words[i].text);
  }
  for (const OrderBreak& at : order_breaks(texts)) {
    doubts[left[at.index]] =
        order_doubt(words[left[at.index]], words[left[at.other]], at.sorts_after, places);
  }
  return doubts;
}

}  // namespace viruvu::dictionary
