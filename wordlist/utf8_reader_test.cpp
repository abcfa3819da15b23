#include "wordlist/utf8_reader.h"

#include <gtest/gtest.h>

namespace viruvu::wordlist {
namespace {

// Text given in pieces cut at every byte is UTF-8 as it is whole, by the
// reader's rules.
TEST(Utf8Check, TellsTextInPiecesAsItIsWhole) {
  struct Case {
    std::string text;
    bool failed;  // a byte is no UTF-8
    bool valid;   // and, once the text ends, none is cut short
  };
  const Case cases[] = {
      {"", false, true},
      {"plain", false, true},
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", false, true},
      {"caf\xC3", false, false},          // cut short at the end
      {"caf\xE9 olé", true, false},       // Latin-1
      {"\xC0\xAF", true, false},          // overlong
      {"\xED\xA0\x80", true, false},      // a surrogate
      {"\xF4\x90\x80\x80", true, false},  // past U+10FFFF
      {"a\xE2\x82"
       "b",
       true, false},  // a character cut off by another
  };
  for (const auto& c : cases) {
    for (std::size_t cut = 0; cut <= c.text.size(); ++cut) {
      SCOPED_TRACE(::testing::PrintToString(c.text) + " cut at " + std::to_string(cut));
      Utf8Check check;
      check.add(std::string_view(c.text).substr(0, cut));
      check.add(std::string_view(c.text).substr(cut));
      EXPECT_EQ(check.failed(), c.failed);
      EXPECT_EQ(check.valid(), c.valid);
      EXPECT_EQ(check.valid(), is_utf8(c.text));
    }
  }
}

}  // namespace
}  // namespace viruvu::wordlist
