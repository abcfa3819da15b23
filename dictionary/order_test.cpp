#include "dictionary/order.h"

#include <gtest/gtest.h>

#include <string_view>

namespace viruvu::dictionary {
namespace {

int compare(std::string_view a, std::string_view b) {
  return compare_texts({reinterpret_cast<const std::uint8_t*>(a.data()), a.size()},
                       {reinterpret_cast<const std::uint8_t*>(b.data()), b.size()});
}

TEST(DictionaryOrder, ComparesUnsignedBytesWithAPrefixFirst) {
  struct Case {
    std::string_view smaller, larger;
  };
  const Case cases[] = {
      {"Zebra", "apple"},                     // upper case before lower case
      {"app", "apple"},                       // a proper prefix first
      {"apple", "apples"},                    //
      {"zz", "\x80"},                         // bytes are unsigned
      {"\x7F", "\xFC"},                       //
      {"word", "\xFD\xFD\xFD"},               // every ordinary word below the high marker
      {"\x02\x02\x02", " "},                  // and above the low marker
      {std::string_view("ab\0z", 4), "abc"},  // the text ends at its NUL
  };
  for (const auto& c : cases) {
    EXPECT_LT(compare(c.smaller, c.larger), 0) << c.smaller << " < " << c.larger;
    EXPECT_GT(compare(c.larger, c.smaller), 0) << c.larger << " > " << c.smaller;
  }
}

TEST(DictionaryOrder, TheEndOfTheTextEndsIt) {
  // Only the bytes of the spans count: what lies after one in memory does
  // not, though here it would sort it after the other.
  const std::string_view memory = "abzabc";
  const auto ab = std::span(reinterpret_cast<const std::uint8_t*>(memory.data()), 2);
  const auto abc = std::span(reinterpret_cast<const std::uint8_t*>(memory.data()) + 3, 3);
  EXPECT_LT(compare_texts(ab, abc), 0);
  EXPECT_GT(compare_texts(abc, ab), 0);
}

TEST(DictionaryOrder, EqualTextsCompareEqual) {
  EXPECT_EQ(compare("pear", "pear"), 0);
  EXPECT_EQ(compare(std::string_view("pear\0\0", 6), "pear"), 0);
  EXPECT_EQ(compare(std::string_view("pear\0x", 6), std::string_view("pear\0y", 6)), 0);
  EXPECT_EQ(compare("", ""), 0);
}

}  // namespace
}  // namespace viruvu::dictionary
