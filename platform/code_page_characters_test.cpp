#include "platform/code_page_characters.h"

#include <gtest/gtest.h>

namespace viruvu::platform {
namespace {

TEST(CodePageCharacters, EveryByteFromTheFirstToTheLast) {
  const auto characters = code_page_characters(850);
  ASSERT_TRUE(characters);
  EXPECT_EQ((*characters)[0x00], std::string(1, '\0'));
  EXPECT_EQ((*characters)[0x41], "A");
  EXPECT_EQ((*characters)[0x82], "\u00E9");
  EXPECT_EQ((*characters)[0xFE], "\u25A0");
  EXPECT_EQ((*characters)[0xFF], "\u00A0");
}

TEST(CodePageCharacters, ACodePageWithoutAllItsBytesIsNone) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows gives every byte of its code pages a character";
#else
  EXPECT_FALSE(code_page_characters(1252));  // iconv has no character for 0x81
#endif
}

TEST(CodePageCharacters, AnUnknownCodePageIsNone) { EXPECT_FALSE(code_page_characters(99999)); }

}  // namespace
}  // namespace viruvu::platform
