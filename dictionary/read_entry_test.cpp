#include "dictionary/read_entry.h"

#include <gtest/gtest.h>

#include "testing/bad_sector_file.h"
#include "testing/dictionary_model.h"
#include "testing/word_lists.h"

namespace viruvu::dictionary {
namespace {

using testing::numbered_words;

// Reads entries 1, 2, ... until a result other than the entry's number.
// Returns the words read and that last result.
std::pair<std::vector<std::string>, std::int16_t> list(const DictionaryImage& image) {
  std::vector<std::string> words;
  DictionaryEntry entry;
  for (std::int16_t n = 1;; ++n) {
    const std::int16_t result = read_entry(image, n, entry);
    if (result != n) return {words, result};
    words.push_back(text_of(entry));
  }
}

TEST(ReadEntry, FreshDictionaryEndsAtOnce) {
  DictionaryEntry entry;
  EXPECT_EQ(read_entry(DictionaryImage(testing::model_dictionary({})), 1, entry), -1);
  EXPECT_EQ(entry, filled_entry(0xFD));  // the high marker, not a failure
}

TEST(ReadEntry, ListsTheWordsUpToTheHighMarker) {
  for (int count : {1, 21, 22, 45, 300}) {
    const DictionaryImage image(testing::model_dictionary(numbered_words(count)));
    EXPECT_EQ(list(image), std::make_pair(numbered_words(count), std::int16_t{-1})) << count;
  }
}

TEST(ReadEntry, TwentyOneWordsNeedNoSecondBlock) {
  const DictionaryImage image(testing::model_dictionary(numbered_words(21)));
  ASSERT_EQ(image.size(), 1018u);  // block 1 is not there
  DictionaryEntry entry;
  EXPECT_EQ(read_entry(image, 21, entry), 21);
  EXPECT_EQ(text_of(entry), "w0020");
  EXPECT_EQ(read_entry(image, 22, entry), -1);
}

TEST(ReadEntry, FileCutInsideABlockGivesMinusTwo) {
  const std::string whole = testing::model_dictionary(numbered_words(30));
  const auto [words, result] = list(DictionaryImage(whole.substr(0, 512 + 506 + 100)));
  EXPECT_EQ(words.size(), 22u);  // all of block 0
  EXPECT_EQ(result, -2);
}

TEST(ReadEntry, FileWithoutHighMarkerEndsWithMinusTwo) {
  std::string bytes = testing::model_dictionary(numbered_words(22));
  bytes.replace(512 + 22 * 23, 22, std::string("last\0", 5) + std::string(17, '\0'));
  const auto [words, result] = list(DictionaryImage(bytes));
  ASSERT_EQ(words.size(), 45u);  // the 22 words, "last", then 22 empty entries
  EXPECT_EQ(words[22], "last");
  EXPECT_EQ(words[23], std::string(21, '\xFE'));  // an empty entry reads as a word
  EXPECT_EQ(result, -2);
}

TEST(ReadEntry, GivesTheEntryAsItStandsAndItsTextUpToTheFirstNul) {
  std::string bytes = testing::model_dictionary({"abc"});
  const std::string stored("ab\0cdefghijklmnopqrstu", 22);
  bytes.replace(512 + 22, 22, stored);
  DictionaryEntry entry;
  EXPECT_EQ(read_entry(DictionaryImage(bytes), 1, entry), 1);
  EXPECT_EQ(std::string(entry.begin(), entry.end()), stored);
  EXPECT_EQ(text_of(entry), "ab");
}

// A block with a sector the system could not read is not whole, even
// where the entry asked for lies in its other sector; the blocks before
// it are.
TEST(ReadEntry, ABlockWithAnUnreadableSectorGivesMinusTwoWithoutAnEntry) {
  testing::BadSectorFile file(testing::model_dictionary(numbered_words(30)), 1100, 1101);
  const auto image = DictionaryImage::read(file);
  DictionaryEntry entry;
  EXPECT_EQ(read_entry(image, 22, entry), 22);
  entry.fill(0xFD);
  EXPECT_EQ(read_entry(image, 23, entry), -2);  // in sector 1, block 1 reaching into sector 2
  EXPECT_EQ(entry, DictionaryEntry{});          // no high marker: the caller tells the two apart
}

TEST(ReadEntry, NoEntryLiesPastThe127thBlock) {
  std::string bytes = testing::model_dictionary(numbered_words(2919));
  bytes += bytes.substr(512, 506);
  DictionaryEntry entry;
  EXPECT_EQ(read_entry(DictionaryImage(bytes), 2921, entry), -2);
}

}  // namespace
}  // namespace viruvu::dictionary
