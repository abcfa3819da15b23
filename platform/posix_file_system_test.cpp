// What the file system does on POSIX only: FIFOs and devices, modes,
// owners and links.

#include <sys/stat.h>
#include <unistd.h>

#include "testing/host_file_system_fixture.h"

namespace viruvu::platform {
namespace {

using testing::bytes_of;
using testing::read_file;
using testing::write_file;
using PosixFileSystemTest = testing::HostFileSystemTest;

mode_t mode_of(const std::string& path) {
  struct stat status;
  return ::lstat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

TEST_F(PosixFileSystemTest, OnlyRegularFilesAreOpenedOrReplaced) {
  ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0644), 0);  // opening must not wait for a writer
  for (const std::string& path : {dir.file("fifo"), std::string("/dev/null")}) {
    EXPECT_EQ(fs.open(path, OpenMode::read), nullptr) << path;
    EXPECT_EQ(fs.open(path, OpenMode::update), nullptr) << path;
    EXPECT_EQ(fs.create_replacement(path), nullptr) << path;
  }
  EXPECT_EQ(dir.file_names(), (std::set<std::string>{"fifo"}));
}

TEST_F(PosixFileSystemTest, AReplacementIsPrivateUntilCommitted) {
  write_file(dir.file("f"), "old");
  ASSERT_EQ(::chmod(dir.file("f").c_str(), 0644), 0);
  auto replacement = fs.create_replacement(in_dir("f"));
  ASSERT_NE(replacement, nullptr);
  replacement->file().write_at(0, bytes_of("new"));

  const std::string temporary = temporary_beside("f");
  EXPECT_EQ(mode_of(dir.file(temporary)), 0600u);
  EXPECT_EQ(read_file(dir.file("f")), "old");

  EXPECT_TRUE(replacement->commit());
  EXPECT_EQ(read_file(dir.file("f")), "new");
  EXPECT_EQ(mode_of(dir.file("f")), 0644u);
  EXPECT_EQ(dir.file_names(), (std::set<std::string>{"f"}));
}

TEST_F(PosixFileSystemTest, AFailedCommitLeavesNoTrace) {
  auto replacement = fs.create_replacement(in_dir("f"));
  ASSERT_EQ(::mkdir(dir.file("f").c_str(), 0755), 0);  // a directory took the name meanwhile
  EXPECT_FALSE(replacement->commit());
  replacement.reset();
  EXPECT_EQ(dir.file_names(), (std::set<std::string>{"f"}));
}

TEST_F(PosixFileSystemTest, ANewFileGetsTheDefaultMode) {
  const mode_t old_mask = ::umask(027);
  EXPECT_TRUE(replace_with(in_dir("new"), "x"));
  ::umask(old_mask);
  EXPECT_EQ(mode_of(dir.file("new")), 0640u);
}

TEST_F(PosixFileSystemTest, AnOldFileKeepsItsMode) {
  write_file(dir.file("f"), "old");
  ASSERT_EQ(::chmod(dir.file("f").c_str(), 0604), 0);
  EXPECT_TRUE(replace_with(in_dir("f"), "new"));
  EXPECT_EQ(mode_of(dir.file("f")), 0604u);
}

TEST_F(PosixFileSystemTest, LinksAreFollowedAndStayLinks) {
  ASSERT_EQ(::mkdir(dir.file("elsewhere").c_str(), 0755), 0);
  write_file(dir.file("elsewhere/target"), "old");
  ASSERT_EQ(::symlink("elsewhere/target", dir.file("relative").c_str()), 0);
  ASSERT_EQ(::symlink(dir.file("relative").c_str(), dir.file("absolute").c_str()), 0);
  ASSERT_EQ(::symlink("elsewhere/new", dir.file("dangling").c_str()), 0);

  EXPECT_TRUE(replace_with(in_dir("absolute"), "new"));
  EXPECT_EQ(read_file(dir.file("elsewhere/target")), "new");
  EXPECT_TRUE(replace_with(in_dir("dangling"), "created"));
  EXPECT_EQ(read_file(dir.file("elsewhere/new")), "created");

  for (const char* link : {"relative", "absolute", "dangling"}) {
    struct stat status;
    ASSERT_EQ(::lstat(dir.file(link).c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode)) << link;
  }
  EXPECT_EQ(dir.file_names(),
            (std::set<std::string>{"elsewhere", "relative", "absolute", "dangling"}));
  EXPECT_EQ(fs.identify(in_dir("absolute")), fs.identify(in_dir("elsewhere\\target")));
}

TEST_F(PosixFileSystemTest, ALinkLoopIsRefused) {
  ASSERT_EQ(::symlink("b", dir.file("a").c_str()), 0);
  ASSERT_EQ(::symlink("a", dir.file("b").c_str()), 0);
  EXPECT_EQ(fs.create_replacement(in_dir("a")), nullptr);
}

TEST_F(PosixFileSystemTest, AWriteProtectedFileIsNotReplaced) {
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser may write any file";
  write_file(dir.file("f"), "old");
  ASSERT_EQ(::chmod(dir.file("f").c_str(), 0444), 0);
  EXPECT_EQ(fs.create_replacement(in_dir("f")), nullptr);
}

TEST_F(PosixFileSystemTest, ABrokenLinkIsListed) {
  ASSERT_EQ(::symlink("nowhere", dir.file("broken").c_str()), 0);
  EXPECT_EQ(fs.names_in(dir.path()), std::vector<std::string>{"broken"});
}

}  // namespace
}  // namespace viruvu::platform
