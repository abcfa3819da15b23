#include "wordlist/code_page_filters.h"

#include <gtest/gtest.h>

#include "testing/word_sources.h"

namespace viruvu::wordlist {
namespace {

class NoLosses final : public Losses {
 public:
  void lost(const Loss& loss) override { ADD_FAILURE() << loss.word; }
};

TEST(CodePageFilters, BytesBecomeTheirCharactersAndBack) {
  const auto cp850 = CodePage::load(850);
  ASSERT_TRUE(cp850);
  const std::vector<std::string> bytes = {"abc\x8As", "\xE1\xFF\x9D"};
  const std::vector<std::string> utf8 = {"abc\xC3\xA8s", "\xC3\x9F\xC2\xA0\xC3\x98"};

  testing::WordsFrom dictionary_words(bytes);
  FromCodePage text(dictionary_words, &*cp850);
  EXPECT_EQ(testing::texts_of(text), utf8);

  testing::WordsFrom list_words(utf8);
  NoLosses none;
  ToCodePage stored(list_words, &*cp850, none);
  EXPECT_EQ(testing::texts_of(stored), bytes);
}

TEST(CodePageFilters, WithoutACodePageWordsPassAsTheyAre) {
  const std::vector<std::string> words = {"caf\xE9", "\xFF"};
  testing::WordsFrom dictionary_words(words);
  FromCodePage text(dictionary_words, nullptr);
  EXPECT_EQ(testing::texts_of(text), words);
  testing::WordsFrom list_words(words);
  NoLosses none;
  ToCodePage stored(list_words, nullptr, none);
  EXPECT_EQ(testing::texts_of(stored), words);
}

}  // namespace
}  // namespace viruvu::wordlist
