#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/dos_path.h"
#include "platform/file_system.h"
#include "testing/temp_dir.h"

namespace viruvu::platform {
namespace {

using testing::read_file;
using testing::TempDir;
using testing::write_file;

std::span<const std::uint8_t> bytes_of(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

class PosixFileSystemTest : public ::testing::Test {
 protected:
  FileSystem& fs = host_file_system();
  TempDir dir;
};

TEST_F(PosixFileSystemTest, OpensThroughTheBackslashPath) {
  write_file(dir.file("QN.D02"), "abc");
  EXPECT_NE(fs.open(dir.path() + "\\QN.D02", OpenMode::read), nullptr);
  EXPECT_NE(fs.open(dir.path() + "\\\\QN.D02", OpenMode::read), nullptr);
  EXPECT_EQ(fs.open(dir.path() + "\\missing", OpenMode::read), nullptr);
  EXPECT_EQ(fs.open(dir.path() + "\\missing", OpenMode::update), nullptr);
}

TEST_F(PosixFileSystemTest, ReadsAndWritesAtAbsoluteOffsets) {
  write_file(dir.file("f"), "0123456789");
  auto file = fs.open(dir.file("f"), OpenMode::update);
  ASSERT_NE(file, nullptr);

  const Transfer written = file->write_at(4, bytes_of("ab"));
  EXPECT_TRUE(written.positioned);
  EXPECT_EQ(written.bytes, 2u);

  std::array<std::uint8_t, 8> buffer{};
  const Transfer tail = file->read_at(6, buffer);
  EXPECT_TRUE(tail.positioned);
  EXPECT_FALSE(tail.error);
  EXPECT_EQ(tail.bytes, 4u);  // only four bytes remain
  EXPECT_EQ(file->read_at(10, buffer).bytes, 0u);
  EXPECT_TRUE(file->close());
  EXPECT_EQ(read_file(dir.file("f")), "0123ab6789");
}

TEST_F(PosixFileSystemTest, CreateTruncateEmptiesAnExistingFile) {
  write_file(dir.file("f"), "old contents");
  auto file = fs.open(dir.file("f"), OpenMode::create_truncate);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->write_at(0, bytes_of("new")).bytes, 3u);
  EXPECT_TRUE(file->close());
  EXPECT_EQ(read_file(dir.file("f")), "new");
}

TEST_F(PosixFileSystemTest, ReadOnlyFileRefusesWrites) {
  write_file(dir.file("f"), "x");
  auto file = fs.open(dir.file("f"), OpenMode::read);
  const Transfer refused = file->write_at(0, bytes_of("y"));
  EXPECT_TRUE(refused.error);
  EXPECT_EQ(refused.bytes, 0u);
}

TEST_F(PosixFileSystemTest, CreateUniqueNeverReusesAName) {
  const auto first = fs.create_unique(dir.path() + "\\QN.D02.tmp-");
  const auto second = fs.create_unique(dir.path() + "\\QN.D02.tmp-");
  ASSERT_TRUE(first && second);
  EXPECT_NE(*first, *second);
  EXPECT_EQ(read_file(host_path(*first)), "");
  EXPECT_FALSE(fs.create_unique(dir.path() + "\\missing\\QN.D02.tmp-"));
}

TEST_F(PosixFileSystemTest, ReplaceKeepsTheOldFilesPermissions) {
  write_file(dir.file("old"), "old");
  write_file(dir.file("new"), "new");
  ASSERT_EQ(::chmod(dir.file("old").c_str(), 0604), 0);
  ASSERT_TRUE(fs.replace(dir.file("new"), dir.file("old")));

  struct stat replaced;
  ASSERT_EQ(::stat(dir.file("old").c_str(), &replaced), 0);
  EXPECT_EQ(replaced.st_mode & 07777, 0604u);
  EXPECT_EQ(read_file(dir.file("old")), "new");
  EXPECT_FALSE(testing::file_exists(dir.file("new")));
}

}  // namespace
}  // namespace viruvu::platform
