#include "wordlist/word_list_writer.h"

#include <gtest/gtest.h>

#include "testing/faulty_file_system.h"
#include "testing/temp_dir.h"

namespace viruvu::wordlist {
namespace {

using testing::Fault;
using testing::Operation;

class WordListWriterTest : public ::testing::Test {
 protected:
  WordListWriterTest() {
    testing::write_file(path, "");
    file = file_system.open(path, platform::OpenMode::update);
  }

  testing::TempDir dir;
  std::string path = dir.file("PERSONAL.LEX");
  testing::FaultyFileSystem file_system{platform::host_file_system()};
  std::unique_ptr<platform::File> file;
};

TEST_F(WordListWriterTest, WritesEachWordAndCrLf) {
  WordListWriter writer(*file);
  writer.write_word("apple");
  writer.write_word("caf\xE9");
  writer.write_word("");
  EXPECT_TRUE(writer.flush());
  EXPECT_EQ(testing::read_file(path), "apple\r\ncaf\xE9\r\n\r\n");
}

TEST_F(WordListWriterTest, WithACodePageWritesUtf8) {
  const auto cp850 = CodePage::load(850);
  ASSERT_TRUE(cp850);
  WordListWriter writer(*file, &*cp850);
  writer.write_word("abc\x8As");
  writer.write_word("\xE1\xFF\x9D");
  EXPECT_TRUE(writer.flush());
  EXPECT_EQ(testing::read_file(path), "abc\xC3\xA8s\r\n\xC3\x9F\xC2\xA0\xC3\x98\r\n");
}

TEST_F(WordListWriterTest, BuffersManyWordsIntoFewWrites) {
  WordListWriter writer(*file);
  std::string expected;
  for (int i = 0; i < 3000; ++i) {
    const std::string word = "word" + std::to_string(i);
    writer.write_word(word);
    expected += word + "\r\n";
  }
  EXPECT_TRUE(writer.flush());
  EXPECT_EQ(testing::read_file(path), expected);
  EXPECT_LE(file_system.count(Operation::write), 5);
}

TEST_F(WordListWriterTest, ReportsAFailedWrite) {
  file_system.set_fault(Fault{Operation::write, 1});
  WordListWriter writer(*file);
  for (int i = 0; i < 3000; ++i) writer.write_word("word");
  EXPECT_FALSE(writer.flush());
  EXPECT_FALSE(writer.flush());  // and keeps reporting it
}

// A file that takes at most three bytes a call, as a pipe or a nearly full
// disk may, and then, if told, fails.
class TrickleFile final : public platform::File {
 public:
  explicit TrickleFile(int calls_before_error) : calls_left_(calls_before_error) {}

  platform::Transfer read_at(std::uint64_t, std::span<std::uint8_t>) override { return {}; }
  platform::Transfer write_at(std::uint64_t offset, std::span<const std::uint8_t> data) override {
    if (calls_left_-- == 0) return {.error = true};
    const std::size_t moved = std::min<std::size_t>(data.size(), 3);
    bytes.resize(std::max<std::size_t>(bytes.size(), offset + moved));
    std::copy_n(data.begin(), moved, bytes.begin() + static_cast<std::ptrdiff_t>(offset));
    return {.bytes = moved};
  }

  std::string bytes;

 private:
  int calls_left_;
};

TEST(WordListWriter, ShortWritesStillGiveTheWholeList) {
  TrickleFile file(-1);  // never fails
  WordListWriter writer(file);
  std::string expected;
  for (int i = 0; i < 3000; ++i) {
    writer.write_word("w" + std::to_string(i));
    expected += "w" + std::to_string(i) + "\r\n";
  }
  EXPECT_TRUE(writer.flush());
  EXPECT_EQ(file.bytes, expected);
}

TEST(WordListWriter, AnErrorAfterShortWritesIsReported) {
  TrickleFile file(4);
  WordListWriter writer(file);
  writer.write_word("abcdefghijklmnop");
  EXPECT_FALSE(writer.flush());
  EXPECT_EQ(file.bytes, "abcdefghijkl");
}

}  // namespace
}  // namespace viruvu::wordlist
