#pragma once

#include <optional>
#include <vector>

#include "dictionary/fault.h"
#include "dictionary/layout.h"
#include "dictionary/placed_word.h"

namespace viruvu::dictionary {

// The rule for each entry between the two markers: it is a sound word. The
// fault of entry n, a single entry, when it is not. A word of one letter and
// 20 bytes of 0xFD or 0xFE is sound, though a marker with its first byte
// changed reads so too: such a marker is found by its absence instead, the
// words then running on without their end.
std::optional<Fault> word_fault(int n, const DictionaryEntry& entry);

// The words between the markers, in the order of the file, held against the
// dictionary order: a fault for each word that breaks it (order_breaks.h),
// and one for a run of them side by side in a block that breaks it against
// the same word, on the same side.
std::vector<Fault> order_faults(const PlacedWords& words);

// The rules for the entries between the two markers, taken one by one from
// entry 1 on, as a listing meets them: each is a sound word, and none sorts
// before the word before it (equal words may stand side by side). The high
// marker ends the words and is not taken here.
class WordsCheck {
 public:
  // The fault of entry n, a single entry, if it breaks a rule.
  std::optional<Fault> take(int n, const DictionaryEntry& entry);

 private:
  std::optional<PlacedWord> previous_;  // the last word taken
};

}  // namespace viruvu::dictionary
