// What the file system does on Windows only: drive letters, names in any
// script, sharing, attributes.

#include "platform/windows_file_system.h"

#include <windows.h>

#include <filesystem>
#include <functional>

#include "platform/windows_text.h"
#include "testing/host_file_system_fixture.h"

namespace viruvu::platform {
namespace {

using namespace std::chrono_literals;

using testing::bytes_of;
using testing::read_file;
using testing::write_file;
using WindowsFileSystemTest = testing::HostFileSystemTest;

DWORD attributes_of(const std::string& path) { return ::GetFileAttributesW(widen(path).c_str()); }

TEST_F(WindowsFileSystemTest, OpensDriveLetterAndLongPaths) {
  write_file(dir.file("QN.D02"), "abc");
  ASSERT_EQ(dir.path()[1], ':') << dir.path();
  EXPECT_NE(fs.open(in_dir("QN.D02"), OpenMode::read), nullptr);
  EXPECT_NE(fs.open("\\\\?\\" + in_dir("QN.D02"), OpenMode::read), nullptr);
}

TEST_F(WindowsFileSystemTest, ADriveRelativePathIsTheDrivesCurrentDirectory) {
  write_file(dir.file("QN.D02"), "abc");
  std::array<wchar_t, MAX_PATH> previous{};
  ::GetCurrentDirectoryW(MAX_PATH, previous.data());
  ASSERT_TRUE(::SetCurrentDirectoryW(widen(dir.path()).c_str()));
  const std::string drive_relative = dir.path().substr(0, 2) + "QN.D02";  // C:QN.D02
  auto file = fs.open(drive_relative, OpenMode::read);
  ::SetCurrentDirectoryW(previous.data());
  EXPECT_NE(file, nullptr) << drive_relative;
}

TEST_F(WindowsFileSystemTest, ASymbolicLinkIsFollowedAndStaysALink) {
  ASSERT_TRUE(::CreateDirectoryW(widen(in_dir("elsewhere")).c_str(), nullptr));
  write_file(dir.file("elsewhere/target"), "old");
  ::CreateSymbolicLinkW(widen(in_dir("link")).c_str(), widen(in_dir("elsewhere\\target")).c_str(),
                        SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
  if ((attributes_of(in_dir("link")) & FILE_ATTRIBUTE_REPARSE_POINT) == 0 ||
      attributes_of(in_dir("link")) == INVALID_FILE_ATTRIBUTES) {
    // Creating one needs a privilege on Windows; Wine 8 reports success
    // and makes none.
    GTEST_SKIP() << "no symbolic link could be made here";
  }
  EXPECT_TRUE(replace_with(in_dir("link"), "new"));
  EXPECT_EQ(read_file(dir.file("elsewhere/target")), "new");
  EXPECT_NE(attributes_of(in_dir("link")) & FILE_ATTRIBUTE_REPARSE_POINT, 0u);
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

TEST_F(WindowsFileSystemTest, ADeviceIsNotOpened) {
  EXPECT_EQ(fs.open("NUL", OpenMode::read), nullptr);
  EXPECT_EQ(fs.open("NUL", OpenMode::update), nullptr);
}

// No Windows name holds a quote: one in a path is the closing quote of a
// path typed in quotes that ended in a backslash, and the failure names the
// path before it, the one its user meant.
TEST_F(WindowsFileSystemTest, APathHoldingAQuoteIsRefusedWithThePathBeforeIt) {
  const std::vector<std::function<bool(const std::string&)>> attempts = {
      [&](const std::string& path) { return fs.open(path, OpenMode::read) == nullptr; },
      [&](const std::string& path) { return fs.open(path, OpenMode::update) == nullptr; },
      [&](const std::string& path) { return fs.create_replacement(path) == nullptr; },
      [&](const std::string& path) { return fs.lock(path, 0ms).lock == nullptr; },
  };
  write_file(dir.file("QN.D02"), "old");
  for (const std::string& path : {in_dir("My Docs\"\\QN.D02"), in_dir("My Docs\" C:\\QN.D02")}) {
    for (std::size_t i = 0; i < attempts.size(); ++i) {
      EXPECT_TRUE(attempts[i](path)) << i << ": " << path;
      EXPECT_EQ(fs.failure(), Failure(Failure::Kind::quote_kept, in_dir("My Docs"))) << i;
    }
  }
  // A quote before any name is not one that closed a path: the system's
  // refusal stands.
  EXPECT_EQ(fs.open("\"" + in_dir("QN.D02") + "\"", OpenMode::read), nullptr);
  EXPECT_EQ(fs.failure().kind, Failure::Kind::system);
  EXPECT_EQ(dir.file_names(), (std::set<std::string>{"QN.D02"}));
}

TEST_F(WindowsFileSystemTest, AReplacementIsItsOwnUntilCommitted) {
  write_file(dir.file("f"), "old");
  auto replacement = fs.create_replacement(in_dir("f"));
  ASSERT_NE(replacement, nullptr);
  replacement->file().write_at(0, bytes_of("new"));
  const std::string temporary = temporary_beside("f");
  const HANDLE other = ::CreateFileW(widen(in_dir(temporary)).c_str(), GENERIC_READ,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_EQ(other, INVALID_HANDLE_VALUE) << "no other program may open it meanwhile";
  EXPECT_EQ(read_file(dir.file("f")), "old");
  EXPECT_TRUE(replacement->commit());
  EXPECT_EQ(read_file(dir.file("f")), "new");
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

TEST_F(WindowsFileSystemTest, TheReadOnlyAttributeProtectsAFile) {
  write_file(dir.file("f"), "old");
  ASSERT_TRUE(::SetFileAttributesW(widen(in_dir("f")).c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(fs.create_replacement(in_dir("f")), nullptr);
  ::SetFileAttributesW(widen(in_dir("f")).c_str(), FILE_ATTRIBUTE_NORMAL);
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

TEST_F(WindowsFileSystemTest, AReplacedFileGetsTheArchiveBitSinceItHasChanged) {
  write_file(dir.file("f"), "old");
  ASSERT_TRUE(::SetFileAttributesW(widen(in_dir("f")).c_str(), FILE_ATTRIBUTE_HIDDEN));
  EXPECT_TRUE(replace_with(in_dir("f"), "new"));
  EXPECT_EQ(attributes_of(in_dir("f")) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE),
            static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));

  EXPECT_TRUE(replace_with(in_dir("new"), "new"));
  EXPECT_NE(attributes_of(in_dir("new")) & FILE_ATTRIBUTE_ARCHIVE, 0u);
}

TEST_F(WindowsFileSystemTest, AFileTheProgramItselfHoldsOpenForReadingIsReplaced) {
  write_file(dir.file("f"), "old");
  auto old = fs.open(in_dir("f"), OpenMode::read);  // as a merge reads the old file
  ASSERT_NE(old, nullptr);
  EXPECT_TRUE(replace_with(in_dir("f"), "new"));
  EXPECT_EQ(read_file(dir.file("f")), "new");
  // The old file, removed under its backup name, goes once it is closed.
  old.reset();
  EXPECT_EQ(dir.file_names(), (std::set<std::string>{"f"}));
}

// ReplaceFileW as the system makes it, looking afterwards at what stands
// under `watched`, the name of the file being replaced.
class WatchingReplace final : public ReplaceCalls {
 public:
  explicit WatchingReplace(std::string watched) : watched_(std::move(watched)) {}
  bool replace(const wchar_t* replaced, const wchar_t* replacement,
               const wchar_t* backup) override {
    const bool replaced_it = ReplaceCalls::replace(replaced, replacement, backup);
    seen_ = read_file(watched_);
    return replaced_it;
  }
  const std::string& seen() const { return seen_; }

 private:
  std::string watched_;
  std::string seen_;
};

TEST_F(WindowsFileSystemTest, TheOldNameHoldsTheOldFileUntilTheNewOneTakesItInOneStep) {
  // ReplaceFileW may swap the files as two renames, with a moment between
  // them in which neither is there; it must work on another name of the
  // old file, so that a run killed in that moment loses nothing.
  write_file(dir.file("f"), "old");
  WatchingReplace calls(dir.file("f"));
  const auto file_system = windows_file_system(calls);
  auto replacement = file_system->create_replacement(in_dir("f"));
  ASSERT_NE(replacement, nullptr);
  replacement->file().write_at(0, bytes_of("new"));
  ASSERT_TRUE(replacement->commit());
  EXPECT_EQ(calls.seen(), "old");
  EXPECT_EQ(read_file(dir.file("f")), "new");
  EXPECT_EQ(dir.file_names(), (std::set<std::string>{"f"}));
}

// A disk without hard links, as FAT: ReplaceFileW then works on the old
// name itself.
class NoHardLinks : public ReplaceCalls {
 public:
  bool link(const wchar_t*, const wchar_t*) override {
    ::SetLastError(ERROR_INVALID_FUNCTION);
    return false;
  }
};

TEST_F(WindowsFileSystemTest, OnADiskWithoutHardLinksTheOldFileIsReplacedAllTheSame) {
  write_file(dir.file("f"), "old");
  NoHardLinks calls;
  const auto file_system = windows_file_system(calls);
  auto replacement = file_system->create_replacement(in_dir("f"));
  ASSERT_NE(replacement, nullptr);
  replacement->file().write_at(0, bytes_of("new"));
  EXPECT_TRUE(replacement->commit());
  EXPECT_EQ(read_file(dir.file("f")), "new");
  EXPECT_EQ(dir.file_names(), (std::set<std::string>{"f"}));
}

struct ReplaceFailure {
  DWORD error;
  std::string reason;  // Wine's words for it
  bool hard_links;     // whether the disk has them
};

void PrintTo(const ReplaceFailure& c, std::ostream* out) {
  *out << "error " << c.error << (c.hard_links ? "" : ", no hard links");
}

// ReplaceFileW failing as Windows documents it may: with the error, after
// doing what that error says was done.
class FailingReplace final : public NoHardLinks {
 public:
  explicit FailingReplace(const ReplaceFailure& failure) : failure_(failure) {}
  bool replace(const wchar_t* replaced, const wchar_t*, const wchar_t* backup) override {
    // The old file is under the backup name; the new one kept its own.
    if (failure_.error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) ::MoveFileW(replaced, backup);
    ::SetLastError(failure_.error);
    return false;
  }
  bool link(const wchar_t* link, const wchar_t* existing) override {
    return failure_.hard_links ? ReplaceCalls::link(link, existing)
                               : NoHardLinks::link(link, existing);
  }

 private:
  ReplaceFailure failure_;
};

class ReplaceFailureTest : public testing::HostFileSystemTest,
                           public ::testing::WithParamInterface<ReplaceFailure> {};

TEST_P(ReplaceFailureTest, LeavesTheOldFileAsItWas) {
  write_file(dir.file("f"), "old");
  FailingReplace calls(GetParam());
  const auto file_system = windows_file_system(calls);
  auto replacement = file_system->create_replacement(in_dir("f"));
  ASSERT_NE(replacement, nullptr);
  replacement->file().write_at(0, bytes_of("new"));
  EXPECT_FALSE(replacement->commit());
  EXPECT_EQ(replacement->failure().detail, GetParam().reason);
  replacement.reset();
  EXPECT_EQ(read_file(dir.file("f")), "old");
  EXPECT_EQ(dir.file_names(), (std::set<std::string>{"f"}));
}

INSTANTIATE_TEST_SUITE_P(
    Errors, ReplaceFailureTest,
    ::testing::Values(ReplaceFailure{ERROR_UNABLE_TO_REMOVE_REPLACED,
                                     "Unable to remove the file to be replaced", true},
                      ReplaceFailure{ERROR_UNABLE_TO_MOVE_REPLACEMENT,
                                     "Unable to move the replacement file into place", true},
                      ReplaceFailure{ERROR_UNABLE_TO_MOVE_REPLACEMENT_2,
                                     "Moving the replacement file failed", true},
                      ReplaceFailure{ERROR_ACCESS_DENIED, "Access denied", true},
                      ReplaceFailure{ERROR_UNABLE_TO_REMOVE_REPLACED,
                                     "Unable to remove the file to be replaced", false},
                      ReplaceFailure{ERROR_UNABLE_TO_MOVE_REPLACEMENT,
                                     "Unable to move the replacement file into place", false},
                      ReplaceFailure{ERROR_UNABLE_TO_MOVE_REPLACEMENT_2,
                                     "Moving the replacement file failed", false},
                      ReplaceFailure{ERROR_ACCESS_DENIED, "Access denied", false}),
    [](const auto& info) {
      return "error" + std::to_string(info.param.error) +
             (info.param.hard_links ? "" : "_without_hard_links");
    });

}  // namespace
}  // namespace viruvu::platform
