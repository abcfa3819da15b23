// The program in a console window: its messages reach the console as
// characters (WriteConsoleW), whatever the console's code page, and the
// reason of a failure follows the run's line. Redirected to a file, the
// same messages are UTF-8 bytes with CR LF. Run by ctest inside a terminal
// (script(1)), since Wine gives a program a console only there.

#include <windows.h>

#include <algorithm>

#include "platform/windows_text.h"
#include "tests/e2e_fixture.h"

namespace viruvu::testing {
namespace {

// Runs the program with standard output and error on `out`, and no input;
// its exit status.
DWORD run_on(HANDLE out, const std::vector<std::string>& arguments) {
  std::wstring command = L"viruvu";
  for (const auto& argument : arguments) command += L" \"" + platform::widen(argument) + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = INVALID_HANDLE_VALUE;
  startup.hStdOutput = out;
  startup.hStdError = out;
  PROCESS_INFORMATION started{};
  const std::wstring binary = platform::widen(VIRUVU_BINARY);
  if (!::CreateProcessW(binary.c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &started)) {
    return 255;
  }
  ::WaitForSingleObject(started.hProcess, INFINITE);
  DWORD status = 255;
  ::GetExitCodeProcess(started.hProcess, &status);
  ::CloseHandle(started.hProcess);
  ::CloseHandle(started.hThread);
  return status;
}

// The lines of a console screen buffer, without the spaces that fill them.
std::vector<std::string> screen_lines(HANDLE screen) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  ::GetConsoleScreenBufferInfo(screen, &info);
  const SHORT width = info.dwSize.X;
  std::vector<std::string> lines;
  for (SHORT row = 0; row < info.dwSize.Y; ++row) {
    std::wstring text(static_cast<std::size_t>(width), L' ');
    DWORD read = 0;
    ::ReadConsoleOutputCharacterW(screen, text.data(), static_cast<DWORD>(width), COORD{0, row},
                                  &read);
    text.resize(read);
    while (!text.empty() && text.back() == L' ') text.pop_back();
    lines.push_back(platform::narrow(text));
  }
  return lines;
}

class WindowsConsoleTest : public ::testing::Test {
 protected:
  // A directory whose name is no ASCII, which the failure names; short,
  // so that its lines fit the console's width.
  void SetUp() override { arguments = {"-y", "R", missing, dir.path()}; }

  TempDir dir;
  const std::string missing = "C:\\caf\xC3\xA9";  // C:\café
  std::vector<std::string> arguments;
};

TEST_F(WindowsConsoleTest, AConsoleWindowShowsTheMessagesAsCharacters) {
  DWORD mode;
  if (!::GetConsoleMode(::GetStdHandle(STD_OUTPUT_HANDLE), &mode)) {
    GTEST_SKIP() << "no console: Wine gives one only to a program run in a terminal";
  }
  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  const HANDLE screen =
      ::CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  &inherited, CONSOLE_TEXTMODE_BUFFER, nullptr);
  ASSERT_NE(screen, INVALID_HANDLE_VALUE);
  ::SetConsoleOutputCP(437);  // bytes written as UTF-8 would show wrong in it

  EXPECT_EQ(run_on(screen, arguments), 1u);
  const auto lines = screen_lines(screen);
  ::CloseHandle(screen);
  const std::string line = "Can't open " + missing + "\\QN.D02";
  const auto at = std::find(lines.begin(), lines.end(), line);
  ASSERT_NE(at, lines.end()) << ::testing::PrintToString(lines);
  ASSERT_NE(at + 1, lines.end());
  EXPECT_EQ(*(at + 1), "viruvu: " + missing + "\\QN.D02: Path not found");
}

TEST_F(WindowsConsoleTest, RedirectedOutputIsUtf8WithCrLf) {
  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  const std::string log = dir.file("log");
  const HANDLE file = ::CreateFileW(platform::widen(log).c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                    &inherited, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  EXPECT_EQ(run_on(file, arguments), 1u);
  ::CloseHandle(file);
  EXPECT_TRUE(
      read_file(log).ends_with("Is this what you want? y\r\n"
                               "Can't open C:\\caf\xC3\xA9\\QN.D02\r\n"
                               "viruvu: C:\\caf\xC3\xA9\\QN.D02: Path not found\r\n"))
      << read_file(log);
}

}  // namespace
}  // namespace viruvu::testing
