#include "wordlist/list_writer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "testing/faulty_file_system.h"
#include "testing/temp_dir.h"
#include "wordlist/formats.h"
#include "wordlist/lists.h"

namespace viruvu::wordlist {
namespace {

using testing::Fault;
using testing::Operation;

class NoLosses final : public Losses {
 public:
  void lost(const Loss&) override {}
};

class LexWritingTest : public ::testing::Test {
 protected:
  testing::TempDir dir;
  std::string path = dir.file("PERSONAL.LEX");
  testing::FaultyFileSystem file_system{platform::host_file_system()};
  NoLosses none;
};

TEST_F(LexWritingTest, WritesEachWordAndCrLf) {
  auto replacement = file_system.create_replacement(path);
  ListWriter writer(replacement->file(), lex_format(), none);
  writer.put(Word{"apple"});
  writer.put(Word{"caf\xE9"});
  writer.put(Word{""});
  EXPECT_TRUE(writer.finish());
  ASSERT_TRUE(replacement->commit());
  EXPECT_EQ(testing::read_file(path), "apple\r\ncaf\xE9\r\n\r\n");
}

TEST_F(LexWritingTest, BuffersManyWordsIntoFewWrites) {
  auto replacement = file_system.create_replacement(path);
  ListWriter writer(replacement->file(), lex_format(), none);
  std::string expected;
  for (int i = 0; i < 3000; ++i) {
    const std::string word = "word" + std::to_string(i);
    writer.put(Word{word});
    expected += word + "\r\n";
  }
  EXPECT_TRUE(writer.finish());
  EXPECT_LE(file_system.count(Operation::write), 5);
  ASSERT_TRUE(replacement->commit());
  EXPECT_EQ(testing::read_file(path), expected);
}

TEST_F(LexWritingTest, ReportsAFailedWrite) {
  auto replacement = file_system.create_replacement(path);
  file_system.set_fault(Fault{Operation::write, 1});
  ListWriter writer(replacement->file(), lex_format(), none);
  for (int i = 0; i < 3000; ++i) writer.put(Word{"word"});
  EXPECT_FALSE(writer.finish());
  EXPECT_FALSE(writer.finish());  // and keeps reporting it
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

TEST(ListWriter, ShortWritesStillGiveTheWholeList) {
  TrickleFile file(-1);  // never fails
  NoLosses none;
  ListWriter writer(file, lex_format(), none);
  std::string expected;
  for (int i = 0; i < 3000; ++i) {
    writer.put(Word{"w" + std::to_string(i)});
    expected += "w" + std::to_string(i) + "\r\n";
  }
  EXPECT_TRUE(writer.finish());
  EXPECT_EQ(file.bytes, expected);
}

TEST(ListWriter, AnErrorAfterShortWritesIsReported) {
  TrickleFile file(4);
  NoLosses none;
  ListWriter writer(file, lex_format(), none);
  writer.put(Word{"abcdefghijklmnop"});
  EXPECT_FALSE(writer.finish());
  EXPECT_EQ(file.bytes, "abcdefghijkl");
}

// A list cut shorter by something else after its words were read: adding
// to it fails, rather than writing a list without its last lines, however
// its format has the new words go in.
TEST_F(LexWritingTest, AListThatShrankAfterItsReadingIsNotAddedTo) {
  struct Case {
    Format format;
    std::string list;
  };
  const Case cases[] = {
      {Format::lex, "pear\r\nplum\r\n"},
      {Format::hunspell, "pear\nplum\n"},
      {Format::chrome, "pear\nplum\nchecksum_v1 = f1fdddc5e2ad07eed2fa0e32ac9a7718"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    testing::write_file(path, c.list);
    const auto format = text_format(c.format, {});
    const auto file = file_system.open(path, platform::OpenMode::read);
    FileBytes bytes(*file);
    const auto old = open_list(bytes, format.get(), false, none);
    while (old->next()) {
    }
    ASSERT_FALSE(old->trouble());
    std::filesystem::resize_file(path, 6);  // "pear" and its line end, or part of it
    auto replacement = file_system.create_replacement(dir.file("new"));
    const auto writer = list_writer(replacement->file(), format.get(), none, old.get());
    const bool put = writer->put(Word{"apple"});
    EXPECT_FALSE(put && writer->finish());
    EXPECT_EQ(writer->trouble().kind, ListTrouble::Kind::shrank);
  }
}

}  // namespace
}  // namespace viruvu::wordlist
