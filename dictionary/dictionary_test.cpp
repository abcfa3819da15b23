#include "dictionary/dictionary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "testing/dictionary_model.h"
#include "testing/memory_file_system.h"
#include "testing/word_lists.h"

namespace viruvu::dictionary {
namespace {

std::unique_ptr<platform::File> file_holding(testing::MemoryFileSystem& files,
                                             const std::string& bytes) {
  files.files["D"] = std::make_shared<std::string>(bytes);
  return files.open("D", platform::OpenMode::update);
}

// Words that no dictionary built of numbered words holds, at either end and
// between them.
const std::vector<std::string> kAbsent = {"", "A", "w", "w0000a", "w00001", "x", "\xFC"};

TEST(Dictionary, ABuiltDictionaryHoldsEachOfItsWordsAndNoOther) {
  for (const int count : {0, 1, 21, 22, 23, 45, 300, kMaxWords}) {
    SCOPED_TRACE(count);
    auto words = testing::numbered_words(count);
    std::shuffle(words.begin(), words.end(), std::mt19937(7));
    testing::MemoryFileSystem files;
    const auto file = file_holding(files, "");
    Builder builder(*file);
    ASSERT_TRUE(builder.create().ok());
    bool held = true;
    for (const auto& word : words) {
      ASSERT_TRUE(builder.holds(word, held).ok());
      EXPECT_FALSE(held) << word;
      ASSERT_TRUE(builder.insert(word).ok());
      ASSERT_TRUE(builder.holds(word, held).ok());
      EXPECT_TRUE(held) << word;
    }
    ASSERT_TRUE(builder.finish().ok());
    EXPECT_EQ(*files.files["D"], testing::model_dictionary(words));
    EXPECT_EQ(builder.words(), count);
    EXPECT_EQ(builder.full(), count == kMaxWords);
    for (const auto& word : words) {
      ASSERT_TRUE(builder.holds(word, held).ok());
      EXPECT_TRUE(held) << word;
    }
    for (const auto& word : kAbsent) {
      ASSERT_TRUE(builder.holds(word, held).ok());
      EXPECT_FALSE(held) << word;
    }
  }
}

TEST(Dictionary, AFullDictionaryTakesNoMoreWords) {
  testing::MemoryFileSystem files;
  const auto file = file_holding(files, "");
  Builder builder(*file);
  ASSERT_TRUE(builder.create().ok());
  for (const auto& word : testing::numbered_words(kMaxWords))
    ASSERT_TRUE(builder.insert(word).ok());
  EXPECT_EQ(builder.insert("more"), Status{Failure::full});
}

TEST(Dictionary, AReaderListsTheWordsAndAFinderFindsThem) {
  const std::vector<std::string> words = {"apple", "pear", "pear", "plum", std::string(21, 'z')};
  testing::MemoryFileSystem files;
  const auto file = file_holding(files, testing::model_dictionary(words));
  Reader reader(*file);
  std::vector<std::string> listed;
  while (auto word = reader.next()) listed.push_back(*word);
  EXPECT_EQ(listed, words);
  EXPECT_TRUE(reader.status().ok());

  Finder finder(*file, static_cast<int>(listed.size()));
  const std::pair<std::string, int> cases[] = {
      {"apple", 1},  {"pear", 2},                // the first of its equals
      {"plum", 4},   {std::string(30, 'z'), 5},  // its first 21 bytes
      {"apples", 0}, {"Apple", 0},
      {"", 0},
  };
  for (const auto& [word, expected] : cases) {
    int entry = -1;
    ASSERT_TRUE(finder.find(word, entry).ok());
    EXPECT_EQ(entry, expected) << word;
  }
}

TEST(Dictionary, AFinderFindsTheFirstOfEqualsAcrossABlocksEnd) {
  // Entries 21 to 24 hold the same word: block 0 ends, block 1 begins with it.
  std::vector<std::string> words = testing::numbered_words(20);
  for (int i = 0; i < 4; ++i) words.push_back("x");
  words.push_back("y");
  testing::MemoryFileSystem files;
  const auto file = file_holding(files, testing::model_dictionary(words));
  Finder finder(*file, static_cast<int>(words.size()));
  int entry = 0;
  ASSERT_TRUE(finder.find("x", entry).ok());
  EXPECT_EQ(entry, 21);
  ASSERT_TRUE(finder.find("y", entry).ok());
  EXPECT_EQ(entry, 25);
  // Equals that begin a block, where the block before ends with another word.
  words = testing::numbered_words(22);
  words.push_back("z");
  words.push_back("z");
  const auto second = file_holding(files, testing::model_dictionary(words));
  Finder at_start(*second, static_cast<int>(words.size()));
  ASSERT_TRUE(at_start.find("z", entry).ok());
  EXPECT_EQ(entry, 23);
}

TEST(Dictionary, ADictionaryCutShortEndsItsListingWhereItsBlockCannotBeRead) {
  testing::MemoryFileSystem files;
  const auto file = file_holding(files, testing::model_dictionary({"apple"}).substr(0, 600));
  Reader reader(*file);
  EXPECT_EQ(reader.next(), std::nullopt);
  const Fault where{.kind = FaultKind::short_block, .block = 0, .offset = 512};
  EXPECT_EQ(reader.status(), (Status{Failure::block_unread, where}));
  Finder finder(*file, 1);
  int entry = 0;
  EXPECT_EQ(finder.find("apple", entry), Status{Failure::block_unread});
}

TEST(Dictionary, OnlyWordsBelowTheEndMarkerAreStorable) {
  EXPECT_TRUE(storable("a"));
  EXPECT_TRUE(storable("\xFC"));
  EXPECT_FALSE(storable(""));
  EXPECT_FALSE(storable("\xFD"));
  EXPECT_FALSE(
      storable("\xFF"
               "abc"));
}

}  // namespace
}  // namespace viruvu::dictionary
