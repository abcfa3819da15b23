#include "platform/text_converter.h"

#include <gtest/gtest.h>

#include "platform/md5.h"

namespace viruvu::platform {
namespace {

using namespace std::string_literals;

TEST(TextConverter, EachEncodingBothWays) {
  struct Case {
    Encoding encoding;
    std::string bytes;
    std::string utf8;
  };
  const Case cases[] = {
      {Encoding::utf16_le, "c\0a\0f\0\xE9\0"s, "caf\u00E9"},
      {Encoding::utf16_be, "\0c\0a\0f\0\xE9"s, "caf\u00E9"},
      {Encoding::utf16_le, "=\xD8\x00\xDE"s, "\U0001F600"},  // a surrogate pair
      {Encoding::latin1, "caf\xE9 \xFF", "caf\u00E9 \u00FF"},
      {Encoding::windows_1252, "\x93quoted\x94 \x80", "\u201Cquoted\u201D \u20AC"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(to_utf8(c.bytes, c.encoding), c.utf8) << c.utf8;
    EXPECT_EQ(from_utf8(c.utf8, c.encoding), c.bytes) << c.utf8;
  }
}

TEST(TextConverter, WhatAnEncodingCannotHoldIsRefused) {
  EXPECT_EQ(from_utf8("\u0153uvre", Encoding::latin1), std::nullopt);  // oe
  EXPECT_EQ(from_utf8("\u0174", Encoding::windows_1252), std::nullopt);
  EXPECT_EQ(to_utf8("\0\xD8"s, Encoding::utf16_le), std::nullopt);    // half a pair
  EXPECT_EQ(to_utf8("c\0a"s, Encoding::utf16_le), std::nullopt);      // half a unit
  EXPECT_EQ(from_utf8("caf\xE9", Encoding::utf16_le), std::nullopt);  // no UTF-8
}

TEST(TextConverter, ComposesDecomposedLetters) {
  EXPECT_EQ(composed("cafe\u0301"), "caf\u00E9");
  EXPECT_EQ(composed("nai\u0308ve"), "na\u00EFve");
  EXPECT_EQ(composed("A\u030A"), "\u00C5");
  EXPECT_EQ(composed("caf\u00E9"), "caf\u00E9");
  EXPECT_EQ(composed("q\u0301"), "q\u0301");  // no composed form
  EXPECT_EQ(composed(""), "");
}

TEST(Md5, DigestsWhatIsAddedInPieces) {
  Md5 empty;
  EXPECT_EQ(empty.hex(), "d41d8cd98f00b204e9800998ecf8427e");
  Md5 digest;
  digest.add("The quick brown fox ");
  digest.add("jumps over the lazy dog");
  EXPECT_EQ(digest.hex(), "9e107d9d372bb6826bd81d3542a419d6");
}

}  // namespace
}  // namespace viruvu::platform
