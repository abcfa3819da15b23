/*
 * Feeds order_faults short lists of numbered words and compares the faults it returns with ones
 * built by a helper. The helper works out block and offset from the entry number, so a case gives
 * just the entries, the words and the side.
 */
#include "dictionary/words_check.h"

#include <gtest/gtest.h>

#include "testing/print_fault.h"

namespace viruvu::dictionary {
namespace {

Fault out_of_order(int n, int last, std::string word, std::string last_word, std::string other,
                   int other_entry, bool sorts_after) {
  // Block and offset follow the first entry alone: entry 23 gives block 1 and offset 512 + 22 * 23
  // = 1018.
  return {.kind = FaultKind::out_of_order,
          .block = n / 23,
          .entry = n,
          .last_entry = last,
          .offset = 512 + 22u * static_cast<unsigned>(n),
          .word = std::move(word),
          .last_word = std::move(last_word),
          .other = std::move(other),
          .other_entry = other_entry,
          .sorts_after = sorts_after};
}

// Words side by side that break the order against the same word, on the
// same side, are one fault; a block's end, an entry between or another side
// parts them.
TEST(OrderFaults, ARunOfWordsOutOfOrderIsOneFaultInItsBlock) {
  struct Case {
    std::string name;
    PlacedWords words;
    std::vector<Fault> faults;
  };
  // In the faulty cases the words in order outnumber the strays: a, b, c, d stand against x, y, so
  // the strays are blamed. Equal neighbours are no fault.
  const Case cases[] = {
      {"in order", {{1, "a"}, {2, "b"}, {3, "b"}}, {}},
      {"a run",
       {{1, "a"}, {2, "x"}, {3, "y"}, {4, "b"}, {5, "c"}, {6, "d"}},
       {out_of_order(2, 3, "x", "y", "b", 4, true)}},
      {"a run across a block's end",
       {{20, "a"}, {21, "b"}, {22, "m"}, {23, "n"}, {24, "c"}, {25, "d"}, {26, "e"}},
       {out_of_order(22, 22, "m", "m", "c", 24, true),
        out_of_order(23, 23, "n", "n", "c", 24, true)}},
      {"an entry between",
       {{1, "a"}, {2, "x"}, {4, "y"}, {5, "b"}, {6, "c"}, {7, "d"}},
       {out_of_order(2, 2, "x", "x", "b", 5, true), out_of_order(4, 4, "y", "y", "b", 5, true)}},
      {"sides apart",
       {{1, "d"}, {2, "e"}, {3, "z"}, {4, "a"}, {5, "f"}, {6, "g"}},
       {out_of_order(3, 3, "z", "z", "f", 5, true), out_of_order(4, 4, "a", "a", "e", 2, false)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Whole vectors are compared, so an extra, absent or reordered fault fails too.
    EXPECT_EQ(order_faults(c.words), c.faults);
  }
}

}  // namespace
}  // namespace viruvu::dictionary
