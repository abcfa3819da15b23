#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <regex>

#include "platform/file_system.h"
#include "platform/windows_text.h"
#include "testing/temp_dir.h"

namespace viruvu::platform {
namespace {

using testing::read_file;
using testing::TempDir;
using testing::write_file;

std::span<const std::uint8_t> bytes_of(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

DWORD attributes_of(const std::string& path) { return ::GetFileAttributesW(widen(path).c_str()); }

class WindowsFileSystemTest : public ::testing::Test {
 protected:
  bool replace_with(const std::string& path, std::string_view text) {
    auto replacement = fs.create_replacement(path);
    if (!replacement) return false;
    replacement->file().write_at(0, bytes_of(text));
    return replacement->commit();
  }

  // The program's own form of a path in the directory: backslashes only.
  std::string in_dir(const std::string& name) const { return dir.path() + "\\" + name; }

  FileSystem& fs = host_file_system();
  TempDir dir;
};

TEST_F(WindowsFileSystemTest, OpensDriveLetterAndBackslashPaths) {
  write_file(dir.file("QN.D02"), "abc");
  ASSERT_EQ(dir.path()[1], ':') << dir.path();
  EXPECT_NE(fs.open(in_dir("QN.D02"), OpenMode::read), nullptr);
  EXPECT_NE(fs.open(dir.path() + "\\\\QN.D02", OpenMode::read), nullptr);
  EXPECT_NE(fs.open("\\\\?\\" + in_dir("QN.D02"), OpenMode::read), nullptr);
  EXPECT_EQ(fs.open(in_dir("missing"), OpenMode::read), nullptr);
  EXPECT_EQ(fs.open(in_dir("missing"), OpenMode::update), nullptr);
}

TEST_F(WindowsFileSystemTest, NamesInAnyScriptArriveWhole) {
  const std::string name = "Zo\xC3\xAB";                                     // Zoë
  const std::string documents = "\xD0\x94\xD0\xBE\xD0\xBA\xD1\x83\xD0\xBC";  // Докум
  ASSERT_TRUE(std::filesystem::create_directories(
      std::filesystem::path(widen(in_dir(name + "\\" + documents)))));
  const std::string path = in_dir(name + "\\" + documents + "\\QN.D02");
  EXPECT_TRUE(replace_with(path, "words"));
  auto file = fs.open(path, OpenMode::read);
  ASSERT_NE(file, nullptr);
  std::array<std::uint8_t, 8> buffer{};
  EXPECT_EQ(file->read_at(0, buffer).bytes, 5u);
  EXPECT_EQ(fs.names_in(in_dir(name + "\\" + documents)), std::vector<std::string>{"QN.D02"});
}

TEST_F(WindowsFileSystemTest, ReadsAndWritesAtAbsoluteOffsets) {
  write_file(dir.file("f"), "0123456789");
  auto file = fs.open(in_dir("f"), OpenMode::update);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->write_at(4, bytes_of("ab")).bytes, 2u);
  std::array<std::uint8_t, 8> buffer{};
  const Transfer tail = file->read_at(6, buffer);
  EXPECT_TRUE(tail.positioned);
  EXPECT_FALSE(tail.error);
  EXPECT_EQ(tail.bytes, 4u);
  EXPECT_EQ(file->read_at(10, buffer).bytes, 0u);
  EXPECT_FALSE(file->read_at(10, buffer).error);
  file.reset();
  EXPECT_EQ(read_file(dir.file("f")), "0123ab6789");
}

TEST_F(WindowsFileSystemTest, TellsAPositioningErrorFromAnIoError) {
  write_file(dir.file("f"), "x");
  auto file = fs.open(in_dir("f"), OpenMode::read);
  std::array<std::uint8_t, 1> buffer{};
  const Transfer beyond = file->read_at(std::uint64_t{1} << 63, buffer);
  EXPECT_FALSE(beyond.positioned);
  EXPECT_TRUE(beyond.error);
  const Transfer refused = file->write_at(0, bytes_of("y"));  // opened for reading only
  EXPECT_TRUE(refused.positioned);
  EXPECT_TRUE(refused.error);
}

TEST_F(WindowsFileSystemTest, OnlyFilesAreOpenedOrReplaced) {
  ASSERT_TRUE(::CreateDirectoryW(widen(in_dir("directory")).c_str(), nullptr));
  for (const std::string& path : {in_dir("directory"), std::string("NUL")}) {
    EXPECT_EQ(fs.open(path, OpenMode::read), nullptr) << path;
    EXPECT_EQ(fs.open(path, OpenMode::update), nullptr) << path;
  }
  EXPECT_EQ(fs.create_replacement(in_dir("directory")), nullptr);
}

TEST_F(WindowsFileSystemTest, AReplacementIsItsOwnUntilCommitted) {
  write_file(dir.file("f"), "old");
  auto replacement = fs.create_replacement(in_dir("f"));
  ASSERT_NE(replacement, nullptr);
  replacement->file().write_at(0, bytes_of("new"));
  const auto names = dir.file_names();
  ASSERT_EQ(names.size(), 2u);
  const std::string temporary = *names.begin() == "f" ? *names.rbegin() : *names.begin();
  const HANDLE other = ::CreateFileW(widen(in_dir(temporary)).c_str(), GENERIC_READ,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_EQ(other, INVALID_HANDLE_VALUE) << "no other program may open it meanwhile";
  EXPECT_EQ(read_file(dir.file("f")), "old");
  EXPECT_TRUE(replacement->commit());
  EXPECT_EQ(read_file(dir.file("f")), "new");
  EXPECT_EQ(dir.file_names(), (std::set<std::string>{"f"}));
}

TEST_F(WindowsFileSystemTest, AnUncommittedReplacementIsRemoved) {
  write_file(dir.file("f"), "old");
  fs.create_replacement(in_dir("f"))->file().write_at(0, bytes_of("new"));
  EXPECT_EQ(read_file(dir.file("f")), "old");
  EXPECT_EQ(dir.file_names(), (std::set<std::string>{"f"}));
}

TEST_F(WindowsFileSystemTest, AFileHeldOpenByAnotherProgramIsNotReplaced) {
  write_file(dir.file("f"), "old");
  const HANDLE holder = ::CreateFileW(widen(in_dir("f")).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                      nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  auto replacement = fs.create_replacement(in_dir("f"));
  ASSERT_NE(replacement, nullptr);
  replacement->file().write_at(0, bytes_of("new"));
  EXPECT_FALSE(replacement->commit());
  replacement.reset();
  ::CloseHandle(holder);
  EXPECT_EQ(read_file(dir.file("f")), "old");
  EXPECT_EQ(dir.file_names(), (std::set<std::string>{"f"}));
}

TEST_F(WindowsFileSystemTest, TemporaryNamesEndInSixLettersOrDigits) {
  std::vector<std::unique_ptr<Replacement>> open;
  for (int i = 0; i < 50; ++i) open.push_back(fs.create_replacement(in_dir("QN.D02")));
  const std::regex pattern(R"(QN\.D02\.tmp-[a-z0-9]{6})");
  const auto names = dir.file_names();
  EXPECT_EQ(names.size(), 50u);
  for (const auto& name : names) EXPECT_TRUE(std::regex_match(name, pattern)) << name;
}

TEST_F(WindowsFileSystemTest, TheReadOnlyAttributeProtectsAFile) {
  write_file(dir.file("f"), "old");
  ASSERT_TRUE(::SetFileAttributesW(widen(in_dir("f")).c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(fs.create_replacement(in_dir("f")), nullptr);
  ::SetFileAttributesW(widen(in_dir("f")).c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(fs.create_replacement(in_dir("missing\\f")), nullptr);
}

TEST_F(WindowsFileSystemTest, AReplacedFileKeepsItsAttributes) {
  write_file(dir.file("f"), "old");
  ASSERT_TRUE(::SetFileAttributesW(widen(in_dir("f")).c_str(),
                                   FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
  EXPECT_TRUE(replace_with(in_dir("f"), "new"));
  EXPECT_EQ(attributes_of(in_dir("f")) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE),
            static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
  EXPECT_EQ(read_file(dir.file("f")), "new");
}

TEST_F(WindowsFileSystemTest, IdentifiesAFileUnderEachOfItsNames) {
  write_file(dir.file("f"), "x");
  write_file(dir.file("g"), "x");
  ASSERT_TRUE(
      ::CreateHardLinkW(widen(in_dir("hard")).c_str(), widen(in_dir("f")).c_str(), nullptr));
  const auto f = fs.identify(in_dir("f"));
  ASSERT_TRUE(f);
  EXPECT_EQ(fs.identify(in_dir("hard")), f);
  EXPECT_NE(fs.identify(in_dir("g")), f);
  EXPECT_EQ(fs.identify(in_dir("missing")), std::nullopt);
}

TEST_F(WindowsFileSystemTest, ListsADirectory) {
  write_file(dir.file("qn.d02"), "");
  ASSERT_TRUE(::CreateDirectoryW(widen(in_dir("sub")).c_str(), nullptr));
  auto names = fs.names_in(dir.path());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"qn.d02", "sub"}));
  EXPECT_TRUE(fs.names_in(in_dir("missing")).empty());
}

}  // namespace
}  // namespace viruvu::platform
