#include "dictionary/read_entry.h"

#include "testing/dictionary_fixture.h"
#include "testing/dictionary_model.h"
#include "testing/word_lists.h"

namespace viruvu::dictionary {
namespace {

using ReadEntryTest = testing::DictionaryFixture;
using testing::numbered_words;

// Reads entries 1, 2, ... until a result other than the entry's number.
// Returns the words read and that last result.
std::pair<std::vector<std::string>, std::int16_t> list(DictionaryState& state) {
  std::vector<std::string> words;
  DictionaryEntry entry;
  for (std::int16_t n = 1;; ++n) {
    const std::int16_t result = read_entry(state, n, entry);
    if (result != n) return {words, result};
    words.push_back(text_of(entry));
  }
}

TEST_F(ReadEntryTest, FreshDictionaryEndsAtOnce) {
  open_file(testing::model_dictionary({}), 2);
  DictionaryEntry entry;
  EXPECT_EQ(read_entry(state, 1, entry), -1);
  EXPECT_EQ(entry, filled_entry(0xFD));  // the high sentinel, not a failure
}

TEST_F(ReadEntryTest, ListsTheWordsUpToTheHighSentinel) {
  for (int count : {1, 21, 22, 45, 300}) {
    open_file(testing::model_dictionary(numbered_words(count)), count + 2);
    EXPECT_EQ(list(state), std::make_pair(numbered_words(count), std::int16_t{-1})) << count;
  }
}

TEST_F(ReadEntryTest, TwentyOneWordsNeedNoSecondBlock) {
  open_file(testing::model_dictionary(numbered_words(21)), 23);
  ASSERT_EQ(contents().size(), 1018u);  // a read of block 1 would come back short
  DictionaryEntry entry;
  EXPECT_EQ(read_entry(state, 21, entry), 21);
  EXPECT_EQ(text_of(entry), "w0020");
  EXPECT_EQ(read_entry(state, 22, entry), -1);
}

TEST_F(ReadEntryTest, FileCutInsideABlockGivesMinusTwo) {
  const std::string whole = testing::model_dictionary(numbered_words(30));
  open_file(whole.substr(0, 512 + 506 + 100), 32);
  const auto [words, result] = list(state);
  EXPECT_EQ(words.size(), 22u);  // all of block 0
  EXPECT_EQ(result, -2);
}

TEST_F(ReadEntryTest, FileWithoutHighSentinelEndsWithMinusTwo) {
  std::string bytes = testing::model_dictionary(numbered_words(22));
  bytes.replace(512 + 22 * 23, 22, std::string("last\0", 5) + std::string(17, '\0'));
  open_file(bytes, 24);
  const auto [words, result] = list(state);
  ASSERT_EQ(words.size(), 45u);  // the 22 words, "last", then 22 empty entries
  EXPECT_EQ(words[22], "last");
  EXPECT_EQ(words[23], std::string(21, '\xFE'));  // an empty entry reads as a word
  EXPECT_EQ(result, -2);
}

TEST_F(ReadEntryTest, GivesTheEntryAsItStandsAndItsTextUpToTheFirstNul) {
  std::string bytes = testing::model_dictionary({"abc"});
  const std::string stored("ab\0cdefghijklmnopqrstu", 22);
  bytes.replace(512 + 22, 22, stored);
  open_file(bytes, 3);
  DictionaryEntry entry;
  EXPECT_EQ(read_entry(state, 1, entry), 1);
  EXPECT_EQ(std::string(entry.begin(), entry.end()), stored);
  EXPECT_EQ(text_of(entry), "ab");
}

TEST_F(ReadEntryTest, FailedPositioningEndsTheListingWithoutAnEntry) {
  open_file(testing::model_dictionary({"abc"}), 3);
  fail(testing::Operation::position, 1);
  DictionaryEntry entry;
  entry.fill(0xFD);
  EXPECT_EQ(read_entry(state, 1, entry), -1);
  EXPECT_EQ(entry, DictionaryEntry{});  // no high sentinel: the caller tells the two apart
}

}  // namespace
}  // namespace viruvu::dictionary
