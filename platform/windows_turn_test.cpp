// Runs take turns at a file by a named mutex: one for every name of the
// file, made with no file, and a failure that names it when another user's
// program made it for no one else.

#include "platform/windows_turn.h"

#include <windows.h>
// sddl.h needs windows.h first.
#include <sddl.h>

#include <cctype>
#include <thread>

#include "platform/windows_text.h"
#include "testing/host_file_system_fixture.h"

namespace viruvu::platform {
namespace {

using namespace std::chrono_literals;

using testing::write_file;
using WindowsTurnTest = testing::HostFileSystemTest;

// The MD5 of "1234\0" "56\0" "QN.D02\0", as md5sum gives it.
TEST(TurnName, IsTheChecksumOfTheDirectorysIdentityAndTheNameInUpperCase) {
  const FileIdentity directory{.device = 1234, .file = 56};
  const std::wstring expected = L"Global\\viruvu-turn-07d5e45266684921146c67d1d714dd73";
  EXPECT_EQ(turn_name(directory, L"QN.D02"), expected);
  EXPECT_EQ(turn_name(directory, L"qn.d02"), expected);
  EXPECT_NE(turn_name(directory, L"QN.D03"), expected);
  EXPECT_NE(turn_name({.device = 1234, .file = 57}, L"QN.D02"), expected);
}

// Whether another thread, which holds no turn, finds the turn at `path`
// held: a thread that holds a mutex takes it again at once.
bool held_for_another_thread(FileSystem& fs, const std::string& path) {
  bool held = false;
  std::thread other([&] { held = fs.lock(path, 0ms).held_elsewhere; });
  other.join();
  return held;
}

TEST_F(WindowsTurnTest, EveryNameOfAFileHasOneTurnAndNoFileIsMade) {
  ASSERT_TRUE(::CreateDirectoryW(widen(in_dir("sub")).c_str(), nullptr));
  write_file(dir.file("QN.D02"), "words");
  for (const std::string name : {"QN.D02", "NEW.LEX"}) {
    SCOPED_TRACE(name);
    const auto turn = fs.lock(in_dir(name), 0ms);
    ASSERT_NE(turn.lock, nullptr);
    std::string lower = name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_TRUE(held_for_another_thread(fs, in_dir(lower)));
    EXPECT_TRUE(held_for_another_thread(fs, in_dir("sub\\..\\" + name)));
    EXPECT_FALSE(held_for_another_thread(fs, in_dir("PERSONAL.LEX")));
  }
  EXPECT_EQ(dir.file_names(), (std::set<std::string>{"QN.D02", "sub"}));
}

TEST_F(WindowsTurnTest, AnotherUsersMutexForNoOneElseIsNamedInTheFailure) {
  write_file(dir.file("QN.D02"), "words");
  const auto directory = fs.identify(dir.path());
  ASSERT_TRUE(directory);
  const auto name = turn_name(*directory, L"QN.D02");
  ASSERT_TRUE(name);
  // An empty access list: no one may wait on it.
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  ASSERT_TRUE(::ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:", SDDL_REVISION_1,
                                                                     &descriptor, nullptr));
  SECURITY_ATTRIBUTES attributes{
      .nLength = sizeof attributes, .lpSecurityDescriptor = descriptor, .bInheritHandle = FALSE};
  const HANDLE denying = ::CreateMutexExW(&attributes, name->c_str(), 0, MUTEX_ALL_ACCESS);
  ::LocalFree(descriptor);
  ASSERT_NE(denying, nullptr);
  const auto turn = fs.lock(in_dir("QN.D02"), 0ms);
  ::CloseHandle(denying);
  EXPECT_EQ(turn.lock, nullptr);
  EXPECT_FALSE(turn.held_elsewhere);
  EXPECT_EQ(fs.failure(), Failure(Failure::Kind::lock_denied, narrow(*name)));
}

}  // namespace
}  // namespace viruvu::platform
