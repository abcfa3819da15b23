#include "dictionary/order_breaks.h"

#include <gtest/gtest.h>

namespace viruvu::dictionary {

void PrintTo(const OrderBreak& at, std::ostream* out) {
  *out << "{" << at.index << " against " << at.other << (at.sorts_after ? ", after" : "") << "}";
}

namespace {

TEST(OrderBreaks, TheFewestWordsWhoseRemovalLeavesTheRestInOrder) {
  struct Case {
    std::string name;
    std::vector<std::string> texts;
    std::vector<OrderBreak> breaks;
  };
  const Case cases[] = {
      {"none", {}, {}},
      {"in order, equals side by side", {"Zebra", "apple", "apple", "pear", "\xE9t\xE9"}, {}},
      {"one too high", {"apple", "zebra", "mango", "pear"}, {{1, 2, true}}},
      {"one too low", {"apple", "fig", "banana", "plum"}, {{2, 1, false}}},
      {"two alike: the later breaks the order", {"grape", "fig"}, {{1, 0, false}}},
      {"the first too high", {"zzz", "a", "b", "c"}, {{0, 1, true}}},
      {"the last too low", {"a", "b", "c", "0"}, {{3, 2, false}}},
      {"a repeat apart from its equal", {"cat", "dog", "eel", "cat"}, {{3, 2, false}}},
      // Bytes above 0x7F sort after every letter.
      {"a byte above 0x7F", {"a", "\xE9", "b", "c"}, {{1, 2, true}}},
      // Two words moved before four: both against the nearest in order after
      // them, the one they stand before.
      {"a run moved",
       {"w1", "w2", "w8", "w9", "w3", "w4", "w5", "w6", "w9z"},
       {{2, 4, true}, {3, 4, true}}},
      // The run of four outweighs the three words it stands before.
      {"a longer run moved",
       {"a", "m", "n", "o", "p", "b", "c", "d", "z"},
       {{5, 4, false}, {6, 4, false}, {7, 4, false}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(order_breaks(c.texts), c.breaks);
  }
}

}  // namespace
}  // namespace viruvu::dictionary
