#include "dictionary/insert_word.h"

#include <algorithm>
#include <random>

#include "dictionary/create_dictionary.h"
#include "testing/dictionary_fixture.h"
#include "testing/dictionary_model.h"
#include "testing/word_lists.h"

namespace viruvu::dictionary {
namespace {

using testing::model_dictionary;
using testing::numbered_words;
using testing::Operation;

class InsertWordTest : public testing::DictionaryFixture {
 protected:
  void SetUp() override {
    open_file("", 0);
    ASSERT_EQ(create_dictionary(state), 0);
  }

  void insert_all(const std::vector<std::string>& words) {
    for (const auto& word : words) {
      ASSERT_EQ(insert_word(state, word), 0) << word;
      inserted.push_back(word);
    }
  }

  // The file as the format says it must be after the insertions: the header
  // still as created, the entries sorted.
  void expect_model() {
    EXPECT_EQ(contents(), model_dictionary(inserted, /*indexed=*/false));
    EXPECT_EQ(state.entry_count, static_cast<int>(inserted.size()) + 2);
    EXPECT_TRUE(state.modified || inserted.empty());
  }

  std::vector<std::string> inserted;
};

TEST_F(InsertWordTest, InsertsAtTheSortedPlace) {
  insert_all({"pear", "apple", "Zebra", "pear", std::string(30, 'q'), "apples", "app"});
  expect_model();
}

TEST_F(InsertWordTest, TwentySecondWordAppendsTheSecondBlock) {
  insert_all(numbered_words(21, "a"));
  EXPECT_EQ(contents().size(), 1018u);
  expect_model();
  insert_all({"b"});
  EXPECT_EQ(contents().size(), 1524u);
  EXPECT_EQ(contents().substr(512 + 506, 22), std::string(21, '\xFD') + '\0');
  expect_model();
}

TEST_F(InsertWordTest, KeyAfterAFullBlockGoesIntoTheNextBlocksFirstSlot) {
  insert_all(numbered_words(22, "a"));  // block 0 all words, high marker in block 1
  insert_all({"b"});
  EXPECT_EQ(contents().substr(512 + 506, 22), "b" + std::string(21, '\0'));
  expect_model();
}

TEST_F(InsertWordTest, FirstWordMovesEveryEntryAcrossEveryBlock) {
  insert_all(numbered_words(100, "m"));
  insert_all({"A"});
  EXPECT_EQ(contents().substr(512 + 22, 22), "A" + std::string(21, '\0'));
  expect_model();
}

TEST_F(InsertWordTest, RepeatsGoInFrontOfTheirEquals) {
  // Cut to 21 bytes, these three are equal keys.
  const std::string long_word(30, 'x');
  insert_all({long_word, "x", std::string(21, 'x'), long_word + "y"});
  EXPECT_EQ(contents().substr(512 + 22 * 2, 22), std::string(21, 'x') + '\0');
  expect_model();
}

TEST_F(InsertWordTest, FullDictionaryRefusesTheNextWordUnchanged) {
  insert_all(numbered_words(2918, "a"));
  EXPECT_EQ(state.entry_count, 2920);
  insert_all({"b"});  // the last place; the last block is then full
  expect_model();
  const std::string full = contents();
  EXPECT_EQ(full.size(), 512u + 506u * 127u);
  EXPECT_EQ(insert_word(state, "c"), -1);
  EXPECT_EQ(insert_word(state, "0"), -1);
  EXPECT_EQ(contents(), full);
  EXPECT_EQ(state.entry_count, 2921);
}

// What must hold of the file between insertions.
void expect_invariants(const std::string& file, int entry_count) {
  const int blocks = (entry_count - 1) / 23 + 1;
  ASSERT_EQ(file.size(), 512u + 506u * blocks);
  auto entry = [&](int n) { return file.substr(512 + 22 * n, 22); };
  ASSERT_EQ(entry(0), std::string(21, '\x02') + '\0');
  ASSERT_EQ(entry(entry_count - 1), std::string(21, '\xFD') + '\0');
  for (int n = entry_count; n < blocks * 23; ++n)
    ASSERT_EQ(entry(n), std::string(21, '\xFE') + '\0');
  for (int n = 2; n < entry_count - 1; ++n) {
    const std::string previous = entry(n - 1).c_str();
    const std::string current = entry(n).c_str();
    ASSERT_LE(previous, current) << "entries " << n - 1 << " and " << n;
  }
}

TEST_F(InsertWordTest, RandomWordsKeepTheFileWellFormed) {
  std::mt19937 random(20261222);
  std::uniform_int_distribution<int> length(1, 30);
  std::uniform_int_distribution<int> byte(0x20, 0xFC);
  std::vector<std::string> words;
  while (words.size() < 2919) {
    if (!words.empty() && random() % 10 == 0) {
      words.push_back(words[random() % words.size()]);  // a repeat
      continue;
    }
    std::string word(length(random), ' ');
    for (char& c : word) c = static_cast<char>(byte(random));
    words.push_back(word);
  }
  for (const auto& word : words) {
    insert_all({word});
    expect_invariants(contents(), state.entry_count);
    if (HasFatalFailure()) return;
  }
  expect_model();
}

TEST_F(InsertWordTest, ReportsEachPointOfFailure) {
  struct Case {
    int words_before;  // how far the dictionary is filled first
    std::string word;
    Operation operation;
    int nth;
    std::int16_t status;
  };
  const Case cases[] = {
      // One word into the fresh file: read block 0, move the high marker,
      // write the block back.
      {0, "m", Operation::position, 1, -14},
      {0, "m", Operation::read, 1, -23},
      {0, "m", Operation::position, 2, -1},
      {0, "m", Operation::write, 1, -5},
      {0, "m", Operation::position, 3, -6},
      {0, "m", Operation::write, 2, -7},
      // Every block full: the fresh block comes first.
      {21, "m", Operation::position, 1, -13},
      {21, "m", Operation::write, 1, -31},
      // The key straight into the next block's first slot.
      {22, "b", Operation::position, 4, -1},
      {22, "b", Operation::write, 2, -5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.words_before << " words, " << c.word << ", "
                                      << testing::operation_name(c.operation) << " " << c.nth);
    file_system.set_fault(std::nullopt);
    SetUp();
    inserted.clear();
    insert_all(numbered_words(c.words_before, "a"));
    fail(c.operation, c.nth);
    EXPECT_EQ(insert_word(state, c.word), c.status);
    EXPECT_TRUE(file_system.fault_hit());
  }
}

TEST_F(InsertWordTest, MalformedFilesGiveTheirStatuses) {
  // No high marker: the key sorts after the last entry of a block that is
  // not full.
  std::string bytes = model_dictionary({"b"});
  bytes.replace(512 + 44, 22, std::string(21, '\xFE') + '\0');
  open_file(bytes, 3);
  EXPECT_EQ(insert_word(state, "c"), -98);

  // A block of empty entries only: nothing valid is left after the scan.
  bytes = model_dictionary({});
  bytes.replace(512, 44, std::string(21, '\xFE') + '\0' + std::string(21, '\xFE') + '\0');
  open_file(bytes, 2);
  EXPECT_EQ(insert_word(state, "a"), -99);
}

TEST_F(InsertWordTest, AKeyBelowEveryEntryFailsInsteadOfVanishing) {
  // None of these sorts above the low marker, 21 bytes of 0x02.
  const std::string keys[] = {"", "\x01", "\x02", std::string(21, '\x02'), std::string(30, '\x02')};
  for (const auto& key : keys) {
    SCOPED_TRACE(::testing::PrintToString(key));
    open_file(model_dictionary({"dog"}, /*indexed=*/false), 3);
    EXPECT_EQ(insert_word(state, key), -97);
    EXPECT_EQ(state.entry_count, 3);  // no word was counted that was not placed
  }
  open_file(model_dictionary({"dog"}, false), 3);
  EXPECT_EQ(insert_word(state, "\x02\x03"), 0);  // just above it
}

}  // namespace
}  // namespace viruvu::dictionary
