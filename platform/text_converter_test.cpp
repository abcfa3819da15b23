#include "platform/text_converter.h"

#include <gtest/gtest.h>

#include "platform/md5.h"

namespace viruvu::platform {
namespace {

using namespace std::string_literals;

// Converts with a converter opened once for `charset`.
std::optional<std::string> to_utf8(std::string_view bytes, const Charset& charset) {
  const auto converter = open_converter(charset);
  if (!converter) return std::nullopt;
  return converter->to_utf8(bytes);
}
std::optional<std::string> from_utf8(std::string_view utf8, const Charset& charset) {
  const auto converter = open_converter(charset);
  if (!converter) return std::nullopt;
  return converter->from_utf8(utf8);
}

TEST(TextConverter, EachCharsetBothWays) {
  struct Case {
    Charset charset;
    std::string bytes;
    std::string utf8;
  };
  const Case cases[] = {
      {Charset::utf16_le(), "c\0a\0f\0\xE9\0"s, "caf\u00E9"},
      {Charset::utf16_be(), "\0c\0a\0f\0\xE9"s, "caf\u00E9"},
      {Charset::utf16_le(), "=\xD8\x00\xDE"s, "\U0001F600"},  // a surrogate pair
      {Charset::latin1(), "caf\xE9 \xFF", "caf\u00E9 \u00FF"},
      {Charset::windows_1252(), "\x93quoted\x94 \x80", "\u201Cquoted\u201D \u20AC"},
      {Charset::code_page(850), "caf\x82 \xE1", "caf\u00E9 \u00DF"},
      {Charset::code_page(866), "\x8F\xE0\xA8\xA2\xA5\xE2", "\u041F\u0440\u0438\u0432\u0435\u0442"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.charset.name());
    const auto converter = open_converter(c.charset);
    ASSERT_TRUE(converter);
    // Twice each way: one converter serves every text of a run.
    for (int time = 0; time < 2; ++time) {
      EXPECT_EQ(converter->to_utf8(c.bytes), c.utf8);
      EXPECT_EQ(converter->from_utf8(c.utf8), c.bytes);
    }
  }
}

TEST(TextConverter, WhatACharsetCannotHoldIsRefused) {
  EXPECT_EQ(from_utf8("\u0153uvre", Charset::latin1()), std::nullopt);  // oe
  EXPECT_EQ(from_utf8("\u0174", Charset::windows_1252()), std::nullopt);
  EXPECT_EQ(to_utf8("\0\xD8"s, Charset::utf16_le()), std::nullopt);    // half a pair
  EXPECT_EQ(to_utf8("c\0a"s, Charset::utf16_le()), std::nullopt);      // half a unit
  EXPECT_EQ(from_utf8("caf\xE9", Charset::utf16_le()), std::nullopt);  // no UTF-8
  EXPECT_EQ(from_utf8("\u0153", Charset::code_page(850)), std::nullopt);
  // A failed text leaves the converter as it was for the next one.
  const auto latin1 = open_converter(Charset::latin1());
  ASSERT_TRUE(latin1);
  EXPECT_EQ(latin1->from_utf8("\u0153"), std::nullopt);
  EXPECT_EQ(latin1->from_utf8("\u00E9"), "\xE9");
}

// The five bytes Windows-1252 leaves undefined have no character on any
// host, and the C1 controls of their values no byte.
TEST(TextConverter, Windows1252LeavesFiveBytesWithoutACharacterEverywhere) {
  const auto converter = open_converter(Charset::windows_1252());
  ASSERT_TRUE(converter);
  for (const char byte : {'\x81', '\x8D', '\x8F', '\x90', '\x9D'}) {
    SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(byte)));
    EXPECT_EQ(converter->to_utf8(std::string(1, byte)), std::nullopt);
    const std::string control = {'\xC2', byte};  // U+0081 ... in UTF-8
    EXPECT_EQ(converter->from_utf8(control), std::nullopt);
  }
  EXPECT_EQ(converter->to_utf8("\x80\x8E\x9F"), "\u20AC\u017D\u0178");
}

TEST(TextConverter, AnUnknownCharsetHasNoConverter) {
  EXPECT_EQ(open_converter(Charset::code_page(99999)), nullptr);
}

TEST(Charset, NamesInAnyCaseFindTheTable) {
  EXPECT_EQ(Charset::named("utf-8"), Charset::utf8());
  EXPECT_EQ(Charset::named("iso8859-1"), Charset::latin1());
  EXPECT_EQ(Charset::named("Windows-1252"), Charset::windows_1252());
  EXPECT_EQ(Charset::named("utf16le"), Charset::utf16_le());
  EXPECT_EQ(Charset::named("x-unknown"), std::nullopt);
  EXPECT_EQ(Charset::utf16_be().shown(), "UTF-16");
  EXPECT_EQ(Charset::windows_1252().shown(), "Windows-1252");
}

TEST(TextConverter, ComposesDecomposedLetters) {
  const std::pair<std::string, std::string> cases[] = {
      {"cafe\u0301", "caf\u00E9"},
      {"nai\u0308ve", "na\u00EFve"},
      {"A\u030A", "\u00C5"},
      {"caf\u00E9", "caf\u00E9"},
      {"q\u0301", "q\u0301"},  // no composed form
      {"", ""},
      {"plain", "plain"},
      {"\u212B", "\u00C5"},              // a letter that composes to another
      {"a\u0323\u0302", "\u1EAD"},       // two accents, both into the letter
      {"\u1100\u1161\u11A8", "\uAC01"},  // Hangul letters into one syllable
      {"e\u0301te\u0301s", "\u00E9t\u00E9s"},
      {"\u0301accent first", "\u0301accent first"},
      {std::string(100, 'e') + "\u0301", std::string(99, 'e') + "\u00E9"},
  };
  // Each round between other texts, which a host may keep composed pieces
  // of: every text composes alike each time.
  for (int round = 0; round < 3; ++round) {
    for (const auto& [text, expected] : cases) {
      std::string composed = text;
      EXPECT_TRUE(compose(composed)) << text;
      EXPECT_EQ(composed, expected) << text;
    }
    for (int letter = 0x100; letter < 0x180; ++letter) {  // ĀāĂ...ſ, each after an x
      std::string other = {'x', static_cast<char>(0xC0 | letter >> 6),
                           static_cast<char>(0x80 | (letter & 0x3F))};
      const std::string before = other;
      EXPECT_TRUE(compose(other));
      EXPECT_EQ(other, before);
    }
  }
  std::string not_utf8 = "caf\xC3";
  EXPECT_FALSE(compose(not_utf8));
  EXPECT_EQ(not_utf8, "caf\xC3");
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
