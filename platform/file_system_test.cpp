// What the host's file system does alike on every platform.

#include <filesystem>

#include "testing/held_lock.h"
#include "testing/host_file_system_fixture.h"

namespace viruvu::platform {
namespace {

using testing::bytes_of;
using testing::read_file;
using testing::write_file;
using FileSystemTest = testing::HostFileSystemTest;

TEST_F(FileSystemTest, OpensThroughTheBackslashPath) {
  write_file(dir.file("QN.D02"), "abc");
  EXPECT_NE(fs.open(in_dir("QN.D02"), OpenMode::read), nullptr);
  EXPECT_NE(fs.open(dir.path() + "\\\\QN.D02", OpenMode::read), nullptr);
  EXPECT_EQ(fs.open(in_dir("missing"), OpenMode::read), nullptr);
  EXPECT_EQ(fs.open(in_dir("missing"), OpenMode::update), nullptr);
}

TEST_F(FileSystemTest, ReadsAndWritesAtAbsoluteOffsets) {
  write_file(dir.file("f"), "0123456789");
  auto file = fs.open(in_dir("f"), OpenMode::update);
  ASSERT_NE(file, nullptr);

  const Transfer written = file->write_at(4, bytes_of("ab"));
  EXPECT_TRUE(written.positioned);
  EXPECT_EQ(written.bytes, 2u);

  std::array<std::uint8_t, 8> buffer{};
  const Transfer tail = file->read_at(6, buffer);
  EXPECT_TRUE(tail.positioned);
  EXPECT_FALSE(tail.error);
  EXPECT_EQ(tail.bytes, 4u);  // only four bytes remain
  const Transfer end = file->read_at(10, buffer);
  EXPECT_EQ(end.bytes, 0u);
  EXPECT_FALSE(end.error);
  file.reset();
  EXPECT_EQ(read_file(dir.file("f")), "0123ab6789");
}

TEST_F(FileSystemTest, TellsAPositioningErrorFromAnIoError) {
  write_file(dir.file("f"), "x");
  auto file = fs.open(in_dir("f"), OpenMode::read);
  std::array<std::uint8_t, 1> buffer{};

  const Transfer beyond = file->read_at(std::uint64_t{1} << 63, buffer);  // no such offset
  EXPECT_FALSE(beyond.positioned);
  EXPECT_TRUE(beyond.error);

  const Transfer refused = file->write_at(0, bytes_of("y"));  // opened for reading only
  EXPECT_TRUE(refused.positioned);
  EXPECT_TRUE(refused.error);
  EXPECT_EQ(refused.bytes, 0u);
}

TEST_F(FileSystemTest, ADirectoryIsNeitherOpenedNorReplaced) {
  std::filesystem::create_directory(testing::utf8_path(dir.file("directory")));
  EXPECT_EQ(fs.open(in_dir("directory"), OpenMode::read), nullptr);
  EXPECT_EQ(fs.open(in_dir("directory"), OpenMode::update), nullptr);
  EXPECT_EQ(fs.create_replacement(in_dir("directory")), nullptr);
}

TEST_F(FileSystemTest, AnUncommittedReplacementIsRemoved) {
  write_file(dir.file("f"), "old");
  fs.create_replacement(in_dir("f"))->file().write_at(0, bytes_of("new"));
  EXPECT_EQ(read_file(dir.file("f")), "old");
  EXPECT_EQ(dir.file_names(), (std::set<std::string>{"f"}));
}

// Replacements of one file under way together (two runs at once before
// they take turns, or a run beside a killed run's leftover) each write a
// file of their own, and each commit puts its own bytes in place.
TEST_F(FileSystemTest, ReplacementsUnderWayTogetherEachHaveTheirOwnFile) {
  constexpr int kTogether = 100;
  std::vector<std::unique_ptr<Replacement>> open;
  for (int i = 0; i < kTogether; ++i) {
    open.push_back(fs.create_replacement(in_dir("QN.D02")));
    ASSERT_NE(open.back(), nullptr);
    open.back()->file().write_at(0, bytes_of("new " + std::to_string(i)));
  }
  EXPECT_EQ(dir.file_names().size(), static_cast<std::size_t>(kTogether));
  for (int i = 0; i < kTogether; ++i) {
    ASSERT_TRUE(open[i]->commit());
    EXPECT_EQ(read_file(dir.file("QN.D02")), "new " + std::to_string(i));
  }
  open.clear();
  EXPECT_EQ(dir.file_names(), (std::set<std::string>{"QN.D02"}));
}

TEST_F(FileSystemTest, NoReplacementInADirectoryThatIsNot) {
  EXPECT_EQ(fs.create_replacement(in_dir("missing\\f")), nullptr);
}

TEST_F(FileSystemTest, IdentifiesAFileUnderEachOfItsNames) {
  write_file(dir.file("f"), "x");
  write_file(dir.file("g"), "x");
  std::filesystem::create_hard_link(testing::utf8_path(dir.file("f")),
                                    testing::utf8_path(dir.file("hard")));
  const auto f = fs.identify(in_dir("f"));
  ASSERT_TRUE(f);
  EXPECT_EQ(fs.identify(in_dir("hard")), f);
  EXPECT_NE(fs.identify(in_dir("g")), f);
  EXPECT_EQ(fs.identify(in_dir("missing")), std::nullopt);
}

TEST_F(FileSystemTest, ListsADirectory) {
  write_file(dir.file("qn.d02"), "");
  write_file(dir.file(".hidden"), "");
  write_file(dir.file("..odd"), "");
  std::filesystem::create_directory(testing::utf8_path(dir.file("sub")));
  auto names = fs.names_in(dir.path());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"..odd", ".hidden", "qn.d02", "sub"}));
  EXPECT_TRUE(fs.names_in(in_dir("missing")).empty());
}

// A program's lock file is seen held while another holds it, and is only
// asked about: its bytes stay, and so does the other's hold on it.
TEST_F(FileSystemTest, ALockFileHeldByAnotherIsSeenAndLeftAsItWas) {
  write_file(dir.file("parent.lock"), "");
  EXPECT_FALSE(fs.held_by_another_program(in_dir("parent.lock")));
  EXPECT_FALSE(fs.held_by_another_program(in_dir("missing.lock")));
  {
    const testing::HeldLock held(dir.file("parent.lock"));
    EXPECT_TRUE(fs.held_by_another_program(in_dir("parent.lock")));
    EXPECT_TRUE(fs.held_by_another_program(in_dir("parent.lock")));
  }
  EXPECT_FALSE(fs.held_by_another_program(in_dir("parent.lock")));
  EXPECT_EQ(read_file(dir.file("parent.lock")), "");
  EXPECT_EQ(dir.file_names(), std::set<std::string>{"parent.lock"});
}

}  // namespace
}  // namespace viruvu::platform
