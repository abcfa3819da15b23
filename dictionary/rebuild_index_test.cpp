#include "dictionary/rebuild_index.h"

#include "testing/dictionary_fixture.h"
#include "testing/dictionary_model.h"
#include "testing/word_lists.h"

namespace viruvu::dictionary {
namespace {

using testing::model_dictionary;
using testing::Operation;

using RebuildIndexTest = testing::DictionaryFixture;

// Words a0000, a0001, ..., all sorting before "ox".
std::vector<std::string> words_before_ox(int count) { return testing::numbered_words(count, "a"); }

TEST_F(RebuildIndexTest, SetsTheKeysOfEveryBlockAndTheCount) {
  struct Case {
    int words;
    std::string count_bytes;  // header bytes 510-511
  };
  // The count is big-endian: its high byte is the count divided by 256.
  const Case cases[] = {
      {1, {"\x00\x03", 2}},   {21, {"\x00\x17", 2}},   {22, {"\x00\x18", 2}},
      {253, {"\x00\xFF", 2}}, {254, {"\x01\x00", 2}},  {300, {"\x01\x2E", 2}},
      {510, {"\x02\x00", 2}}, {2919, {"\x0B\x69", 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    const auto words = words_before_ox(c.words);
    open_file(model_dictionary(words, /*indexed=*/false), c.words + 2);
    EXPECT_EQ(rebuild_index(state), 0);
    EXPECT_EQ(contents(), model_dictionary(words));
    EXPECT_EQ(contents().substr(510, 2), c.count_bytes);
    EXPECT_EQ(contents().substr(0, 4), "\x02\x02\x02\x02");
  }
}

TEST_F(RebuildIndexTest, KeysOfShortWordsAndOfTheHighMarker) {
  // 22 words: block 1 starts with the high marker.
  open_file(model_dictionary(words_before_ox(22), false), 24);
  EXPECT_EQ(rebuild_index(state), 0);
  EXPECT_EQ(contents().substr(4, 8), "\xFD\xFD\xFD\xFD\xFE\xFE\xFE\xFE");

  // 22 words before "ox": block 1 starts with it.
  auto words = words_before_ox(22);
  words.push_back("ox");
  open_file(model_dictionary(words, false), 25);
  EXPECT_EQ(rebuild_index(state), 0);
  EXPECT_EQ(contents().substr(4, 4), std::string("\x6F\x78\x00\x00", 4));
}

TEST_F(RebuildIndexTest, KeepsTheRestOfTheHeader) {
  std::string bytes = model_dictionary({"pear"}, false);
  bytes[508] = '\x55';
  bytes.replace(400, 4, "keep");
  open_file(bytes, 3);
  EXPECT_EQ(rebuild_index(state), 0);
  EXPECT_EQ(contents()[508], '\x55');
  EXPECT_EQ(contents().substr(400, 4), "keep");
}

TEST_F(RebuildIndexTest, ReportsEachPointOfFailure) {
  struct Case {
    Operation operation;
    int nth;
    std::int16_t status;
  };
  // 30 words, two blocks: the header read, two block reads, the header write.
  const Case cases[] = {
      {Operation::position, 1, -17}, {Operation::read, 1, -25},     {Operation::position, 2, -18},
      {Operation::read, 2, -26},     {Operation::position, 3, -18}, {Operation::read, 3, -26},
      {Operation::position, 4, -19}, {Operation::write, 1, -33},
  };
  const std::string before = model_dictionary(words_before_ox(30), false);
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << testing::operation_name(c.operation) << " " << c.nth);
    file_system.set_fault(std::nullopt);
    open_file(before, 32);
    fail(c.operation, c.nth);
    EXPECT_EQ(rebuild_index(state), c.status);
    if (c.status != -33) {
      EXPECT_EQ(contents(), before);  // the header on file is untouched
    }
  }
}

}  // namespace
}  // namespace viruvu::dictionary
