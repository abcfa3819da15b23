#pragma once

#include <optional>

#include "dictionary/fault.h"
#include "dictionary/layout.h"

namespace viruvu::dictionary {

// The rules for the entries between the two markers, taken one by one from
// entry 1 on: each is a sound word, and none sorts before the word before
// it (equal words may stand side by side). The high marker ends the words
// and is not taken here.
class WordsCheck {
 public:
  // The fault of entry n, a single entry, if it breaks a rule.
  std::optional<Fault> take(int n, const DictionaryEntry& entry);

 private:
  std::optional<DictionaryEntry> previous_;  // the last word taken
};

}  // namespace viruvu::dictionary
