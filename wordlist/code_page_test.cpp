#include "wordlist/code_page.h"

#include <gtest/gtest.h>

#include "testing/host_converter.h"

namespace viruvu::wordlist {
namespace {

class CodePageTest : public ::testing::TestWithParam<int> {};

INSTANTIATE_TEST_SUITE_P(DosCodePages, CodePageTest,
                         ::testing::Values(437, 850, 852, 860, 863, 865, 866));

TEST_P(CodePageTest, EveryHighByteBothWaysAsTheConverterHasIt) {
  const auto code_page = CodePage::load(GetParam());
  ASSERT_TRUE(code_page);
  for (int value = 0x80; value <= 0xFF; ++value) {
    const auto byte = static_cast<std::uint8_t>(value);
    const std::string as_byte(1, static_cast<char>(byte));
    const std::string& character = code_page->character_of(byte);
    EXPECT_EQ(testing::host_decode(GetParam(), as_byte), character) << value;
    EXPECT_EQ(testing::host_encode(GetParam(), character), as_byte) << value;
    EXPECT_EQ(code_page->byte_of(character), byte) << value;
  }
}

TEST_P(CodePageTest, AsciiIsItself) {
  const auto code_page = CodePage::load(GetParam());
  ASSERT_TRUE(code_page);
  for (int value = 0x20; value < 0x7F; ++value) {
    const std::string ascii(1, static_cast<char>(value));
    EXPECT_EQ(code_page->character_of(static_cast<std::uint8_t>(value)), ascii);
    EXPECT_EQ(code_page->byte_of(ascii), value);
  }
  EXPECT_TRUE(code_page->keeps("ASCII, as it is: 0-9 {}~"));
}

TEST(CodePage, KnownLettersAndGaps) {
  struct Case {
    int code_page;
    std::string character;
    std::optional<std::uint8_t> byte;
  };
  const Case cases[] = {
      // The letters that are separators when the list holds the bytes.
      {850, "\u00EB", 0x89},         {850, "\u00E8", 0x8A},         {850, "\u00EF", 0x8B},
      {850, "\u00EE", 0x8C},         {850, "\u00EC", 0x8D},         {850, "\u00E1", 0xA0},
      {437, "\u00E8", 0x8A},         {437, "\u00E1", 0xA0},         {850, "\u00E9", 0x82},
      {850, "\u00DF", 0xE1},         {437, "\u00DF", 0xE1},         {850, "\u00D8", 0x9D},
      {437, "\u00D8", std::nullopt},                                 // only 850 has it
      {850, "\u0153", std::nullopt}, {437, "\u0153", std::nullopt},  // oe
      {850, "\u2019", std::nullopt},                                 // right quote
      {850, "\u00A0", 0xFF},                                         // no-break space
      {850, "ab", std::nullopt},                                     // not one character
  };
  for (const auto& c : cases) {
    const auto code_page = CodePage::load(c.code_page);
    ASSERT_TRUE(code_page);
    EXPECT_EQ(code_page->byte_of(c.character), c.byte) << c.code_page << " " << c.character;
  }
}

TEST(CodePage, TextBecomesBytesAndBytesText) {
  using namespace std::string_literals;
  struct Case {
    int code_page;
    std::string text;
    std::optional<std::string> bytes;  // none: the code page lacks a character
  };
  const Case cases[] = {
      {850, "plain", "plain"},
      {850, "", ""},
      {850, "caf\u00E9", "caf\x82"},
      {850, "\u00E9t\u00E9 na\u00EFve", "\x82t\x82 na\x8Bve"},
      {850, "\u00D8re\u00A0\u25A0", "\x9Dre\xFF\xFE"},
      {437, "\u00D8re", std::nullopt},  // only 850 has it
      {850, "c\u0153ur", std::nullopt},
      {850, "caf\u00E9\u2019", std::nullopt},       // the last character is missing
      {866, "\u043C\u0438\u0440", "\xAC\xA8\xE0"},  // мир
      {850, "a\0b"s, "a\0b"s},
      // Bytes that are no UTF-8 have no bytes in a code page.
      {850, "caf\xC3", std::nullopt},
      {850, "\xA9t\xC3\xA9", std::nullopt},
      {850, "\xC0\xA9", std::nullopt},  // overlong
      {850, "\xFF\xFF\x8C-", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.text));
    const auto code_page = CodePage::load(c.code_page);
    ASSERT_TRUE(code_page);
    std::string bytes = "left over";
    EXPECT_EQ(code_page->encode(c.text, bytes), c.bytes.has_value());
    if (!c.bytes) continue;
    EXPECT_EQ(bytes, *c.bytes);
    std::string text = "left over";
    code_page->decode(*c.bytes, text);
    EXPECT_EQ(text, c.text);
  }
}

TEST(CodePage, KeepsOnlyAsciiAsItIs) {
  const auto code_page = CodePage::load(850);
  ASSERT_TRUE(code_page);
  EXPECT_TRUE(code_page->keeps("plain words"));
  EXPECT_TRUE(code_page->keeps(""));
  EXPECT_FALSE(code_page->keeps("caf\u00E9"));
  EXPECT_FALSE(code_page->keeps("caf\x82"));
}

TEST(CodePage, EveryByteHasItsCharacterFromTheFirstToTheLast) {
  const auto code_page = CodePage::load(850);
  ASSERT_TRUE(code_page);
  EXPECT_EQ(code_page->character_of(0x00), std::string(1, '\0'));
  EXPECT_EQ(code_page->character_of(0x41), "A");
  EXPECT_EQ(code_page->character_of(0x82), "\u00E9");
  EXPECT_EQ(code_page->character_of(0xFE), "\u25A0");
  EXPECT_EQ(code_page->character_of(0xFF), "\u00A0");
}

TEST(CodePage, OneWithoutACharacterForEveryByteIsRefused) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows gives every byte of its code pages a character";
#else
  EXPECT_FALSE(CodePage::load(1252));  // iconv has no character for 0x81
#endif
}

TEST(CodePage, AnUnknownCodePageIsRefused) { EXPECT_FALSE(CodePage::load(99999)); }

}  // namespace
}  // namespace viruvu::wordlist
