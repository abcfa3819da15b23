#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <regex>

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

mode_t mode_of(const std::string& path) {
  struct stat status;
  return ::lstat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

class PosixFileSystemTest : public ::testing::Test {
 protected:
  // Writes `text` into a replacement of `path` and commits it.
  bool replace_with(const std::string& path, std::string_view text) {
    auto replacement = fs.create_replacement(path);
    if (!replacement) return false;
    replacement->file().write_at(0, bytes_of(text));
    return replacement->commit();
  }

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
  file.reset();
  EXPECT_EQ(read_file(dir.file("f")), "0123ab6789");
}

TEST_F(PosixFileSystemTest, TellsAPositioningErrorFromAnIoError) {
  write_file(dir.file("f"), "x");
  auto file = fs.open(dir.file("f"), OpenMode::read);
  std::array<std::uint8_t, 1> buffer{};

  const Transfer beyond = file->read_at(std::uint64_t{1} << 63, buffer);  // no such offset
  EXPECT_FALSE(beyond.positioned);
  EXPECT_TRUE(beyond.error);

  const Transfer refused = file->write_at(0, bytes_of("y"));  // opened for reading only
  EXPECT_TRUE(refused.positioned);
  EXPECT_TRUE(refused.error);
  EXPECT_EQ(refused.bytes, 0u);
}

TEST_F(PosixFileSystemTest, OnlyRegularFilesAreOpenedOrReplaced) {
  ASSERT_EQ(::mkdir(dir.file("directory").c_str(), 0755), 0);
  ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0644), 0);  // opening must not wait for a writer
  for (const std::string& path :
       {dir.file("directory"), dir.file("fifo"), std::string("/dev/null")}) {
    EXPECT_EQ(fs.open(path, OpenMode::read), nullptr) << path;
    EXPECT_EQ(fs.open(path, OpenMode::update), nullptr) << path;
    EXPECT_EQ(fs.create_replacement(path), nullptr) << path;
  }
  EXPECT_EQ(dir.file_names(), (std::set<std::string>{"directory", "fifo"}));
}

TEST_F(PosixFileSystemTest, AReplacementIsPrivateUntilCommitted) {
  write_file(dir.file("f"), "old");
  ASSERT_EQ(::chmod(dir.file("f").c_str(), 0644), 0);
  auto replacement = fs.create_replacement(dir.file("f"));
  ASSERT_NE(replacement, nullptr);
  replacement->file().write_at(0, bytes_of("new"));

  const auto names = dir.file_names();
  ASSERT_EQ(names.size(), 2u);
  const std::string temporary = *names.begin() == "f" ? *names.rbegin() : *names.begin();
  EXPECT_EQ(mode_of(dir.file(temporary)), 0600u);
  EXPECT_EQ(read_file(dir.file("f")), "old");

  EXPECT_TRUE(replacement->commit());
  EXPECT_EQ(read_file(dir.file("f")), "new");
  EXPECT_EQ(mode_of(dir.file("f")), 0644u);
  EXPECT_EQ(dir.file_names(), (std::set<std::string>{"f"}));
}

TEST_F(PosixFileSystemTest, AnUncommittedReplacementIsRemoved) {
  write_file(dir.file("f"), "old");
  {
    auto replacement = fs.create_replacement(dir.file("f"));
    replacement->file().write_at(0, bytes_of("new"));
  }
  EXPECT_EQ(read_file(dir.file("f")), "old");
  EXPECT_EQ(dir.file_names(), (std::set<std::string>{"f"}));
}

TEST_F(PosixFileSystemTest, AFailedCommitLeavesNoTrace) {
  auto replacement = fs.create_replacement(dir.file("f"));
  ASSERT_EQ(::mkdir(dir.file("f").c_str(), 0755), 0);  // a directory took the name meanwhile
  EXPECT_FALSE(replacement->commit());
  replacement.reset();
  EXPECT_EQ(dir.file_names(), (std::set<std::string>{"f"}));
}

TEST_F(PosixFileSystemTest, TemporaryNamesEndInSixLettersOrDigits) {
  std::vector<std::unique_ptr<Replacement>> open;
  for (int i = 0; i < 200; ++i) open.push_back(fs.create_replacement(dir.file("QN.D02")));
  const std::regex pattern(R"(QN\.D02\.tmp-[a-z0-9]{6})");
  const auto names = dir.file_names();
  EXPECT_EQ(names.size(), 200u);
  for (const auto& name : names) EXPECT_TRUE(std::regex_match(name, pattern)) << name;
}

TEST_F(PosixFileSystemTest, ANewFileGetsTheDefaultMode) {
  const mode_t old_mask = ::umask(027);
  EXPECT_TRUE(replace_with(dir.file("new"), "x"));
  ::umask(old_mask);
  EXPECT_EQ(mode_of(dir.file("new")), 0640u);
}

TEST_F(PosixFileSystemTest, AnOldFileKeepsItsMode) {
  write_file(dir.file("f"), "old");
  ASSERT_EQ(::chmod(dir.file("f").c_str(), 0604), 0);
  EXPECT_TRUE(replace_with(dir.file("f"), "new"));
  EXPECT_EQ(mode_of(dir.file("f")), 0604u);
}

TEST_F(PosixFileSystemTest, LinksAreFollowedAndStayLinks) {
  ASSERT_EQ(::mkdir(dir.file("elsewhere").c_str(), 0755), 0);
  write_file(dir.file("elsewhere/target"), "old");
  ASSERT_EQ(::symlink("elsewhere/target", dir.file("relative").c_str()), 0);
  ASSERT_EQ(::symlink(dir.file("relative").c_str(), dir.file("absolute").c_str()), 0);
  ASSERT_EQ(::symlink("elsewhere/new", dir.file("dangling").c_str()), 0);

  EXPECT_TRUE(replace_with(dir.file("absolute"), "new"));
  EXPECT_EQ(read_file(dir.file("elsewhere/target")), "new");
  EXPECT_TRUE(replace_with(dir.file("dangling"), "created"));
  EXPECT_EQ(read_file(dir.file("elsewhere/new")), "created");

  for (const char* link : {"relative", "absolute", "dangling"}) {
    struct stat status;
    ASSERT_EQ(::lstat(dir.file(link).c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode)) << link;
  }
  EXPECT_EQ(dir.file_names(),
            (std::set<std::string>{"elsewhere", "relative", "absolute", "dangling"}));
}

TEST_F(PosixFileSystemTest, ALinkLoopIsRefused) {
  ASSERT_EQ(::symlink("b", dir.file("a").c_str()), 0);
  ASSERT_EQ(::symlink("a", dir.file("b").c_str()), 0);
  EXPECT_EQ(fs.create_replacement(dir.file("a")), nullptr);
}

TEST_F(PosixFileSystemTest, AWriteProtectedFileIsNotReplaced) {
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser may write any file";
  write_file(dir.file("f"), "old");
  ASSERT_EQ(::chmod(dir.file("f").c_str(), 0444), 0);
  EXPECT_EQ(fs.create_replacement(dir.file("f")), nullptr);
  EXPECT_EQ(fs.create_replacement(dir.file("missing/f")), nullptr);
}

TEST_F(PosixFileSystemTest, IdentifiesAFileUnderEachOfItsNames) {
  write_file(dir.file("f"), "x");
  write_file(dir.file("g"), "x");
  ASSERT_EQ(::link(dir.file("f").c_str(), dir.file("hard").c_str()), 0);
  ASSERT_EQ(::symlink("f", dir.file("soft").c_str()), 0);
  const auto f = fs.identify(dir.file("f"));
  ASSERT_TRUE(f);
  EXPECT_EQ(fs.identify(dir.file("hard")), f);
  EXPECT_EQ(fs.identify(dir.file("soft")), f);
  EXPECT_EQ(fs.identify(dir.path() + "\\f"), f);
  EXPECT_NE(fs.identify(dir.file("g")), f);
  EXPECT_EQ(fs.identify(dir.file("missing")), std::nullopt);
}

TEST_F(PosixFileSystemTest, ListsADirectory) {
  write_file(dir.file("qn.d02"), "");
  ASSERT_EQ(::symlink("nowhere", dir.file("broken").c_str()), 0);
  auto names = fs.names_in(dir.path());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"broken", "qn.d02"}));
  EXPECT_TRUE(fs.names_in(dir.file("missing")).empty());
}

}  // namespace
}  // namespace viruvu::platform
