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

// How each block of the file stands against the header's index keys.
struct BlockPlace {
  int moved_from = -1;  // the block whose key it begins as, when not its own
  bool unlike_key = false;
};

std::vector<BlockPlace> block_places(const Landmarks& landmarks) {
  std::vector<BlockPlace> places(landmarks.block_starts.size());
  if (!landmarks.keys) return places;
  const auto& keys = *landmarks.keys;
  for (std::size_t block = 0; block < places.size() && block < keys.size(); ++block) {
    const auto& start = landmarks.block_starts[block];
    if (!start || *start == keys[block]) continue;
    const auto other = std::find(keys.begin(), keys.end(), *start);
    if (*start != kAbsentBlockKey && other != keys.end()) {
      places[block].moved_from = static_cast<int>(other - keys.begin());
    } else {
      places[block].unlike_key = true;
    }
  }
  return places;
}

// The doubt of a word that is not about its order.
std::optional<Fault> doubt_in_place(const PlacedWord& word, const Landmarks& landmarks,
                                    const std::vector<BlockPlace>& places) {
  const auto block = static_cast<std::size_t>(word.n / DICT_ENTRIES_PER_BLOCK);
  const BlockPlace place = block < places.size() ? places[block] : BlockPlace{};
  Fault fault = entry_fault(FaultKind::fill_run, word.n);
  fault.word = word.text;
  if (const std::size_t run = longest_fill_run(word.text); run >= kFillRun) {
    fault.length = run;
  } else if (landmarks.high_marker >= 0 && word.n > landmarks.high_marker) {
    fault.kind = FaultKind::after_high_marker;
    fault.other_entry = landmarks.high_marker;
  } else if (place.moved_from >= 0) {
    fault.kind = FaultKind::moved_block;
    fault.key = place.moved_from;
  } else if (place.unlike_key && word.n % DICT_ENTRIES_PER_BLOCK == 0) {
    fault.kind = FaultKind::unlike_key;
    fault.key = static_cast<int>(block);
    fault.found = key_number((*landmarks.keys)[block]);
  } else {
    return std::nullopt;
  }
  return fault;
}

}  // namespace

std::vector<std::optional<Fault>> doubts(const PlacedWords& words, const Landmarks& landmarks) {
  const std::vector<BlockPlace> places = block_places(landmarks);
  std::vector<std::optional<Fault>> doubts;
  std::vector<std::size_t> left;  // the words left for their order
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < words.size(); ++i) {
    doubts.push_back(doubt_in_place(words[i], landmarks, places));
    if (doubts.back()) continue;
    left.push_back(i);
    texts.push_back(words[i].text);
  }
  for (const OrderBreak& at : order_breaks(texts)) {
    doubts[left[at.index]] =
        out_of_order_fault(words[left[at.index]], words[left[at.other]], at.sorts_after);
  }
  return doubts;
}

}  // namespace viruvu::dictionary
