#include "wordlist/word_list_writer.h"

#include <gtest/gtest.h>

#include "platform/faulty_file_system.h"
#include "testing/temp_dir.h"

namespace viruvu::wordlist {
namespace {

class WordListWriterTest : public ::testing::Test {
 protected:
  testing::TempDir dir;
  std::string path = dir.file("PERSONAL.LEX");
  platform::FaultyFileSystem file_system{platform::host_file_system()};
};

TEST_F(WordListWriterTest, WritesEachWordAndCrLf) {
  auto file = file_system.open(path, platform::OpenMode::create_truncate);
  WordListWriter writer(*file);
  writer.write_word("apple");
  writer.write_word("caf\xE9");
  writer.write_word("");
  EXPECT_TRUE(writer.flush());
  EXPECT_TRUE(file->close());
  EXPECT_EQ(testing::read_file(path), "apple\r\ncaf\xE9\r\n\r\n");
}

TEST_F(WordListWriterTest, BuffersManyWordsIntoFewWrites) {
  auto file = file_system.open(path, platform::OpenMode::create_truncate);
  WordListWriter writer(*file);
  std::string expected;
  for (int i = 0; i < 3000; ++i) {
    const std::string word = "word" + std::to_string(i);
    writer.write_word(word);
    expected += word + "\r\n";
  }
  EXPECT_TRUE(writer.flush());
  EXPECT_EQ(testing::read_file(path), expected);
  EXPECT_LE(file_system.count(platform::Operation::write), 5);
}

TEST_F(WordListWriterTest, ReportsAFailedWrite) {
  auto file = file_system.open(path, platform::OpenMode::create_truncate);
  file_system.set_fault(platform::Fault{platform::Operation::write, 1});
  WordListWriter writer(*file);
  for (int i = 0; i < 3000; ++i) writer.write_word("word");
  EXPECT_FALSE(writer.flush());
  EXPECT_FALSE(writer.flush());  // and keeps reporting it
}

}  // namespace
}  // namespace viruvu::wordlist
