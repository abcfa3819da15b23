// A word list on a Windows host's standard streams: read to its end into a
// file of its own, written through one and copied out whole, each file
// shared with no one and gone with its object.

#include "platform/windows_standard_streams.h"

#include <filesystem>
#include <set>

#include "testing/host_file_system_fixture.h"

namespace viruvu::platform {
namespace {

using testing::bytes_of;

// The two ends of a pipe, closed when it goes.
struct Pipe {
  Pipe() { EXPECT_TRUE(::CreatePipe(&read_end, &write_end, nullptr, 0)); }
  ~Pipe() {
    close(read_end);
    close(write_end);
  }
  static void close(HANDLE& handle) {
    if (handle != nullptr) ::CloseHandle(handle);
    handle = nullptr;
  }
  HANDLE read_end = nullptr;
  HANDLE write_end = nullptr;
};

std::string contents(File& file) {
  std::string text;
  std::vector<std::uint8_t> block(5);
  for (Transfer read; (read = file.read_at(text.size(), block)).bytes > 0;) {
    text.append(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(read.bytes));
  }
  return text;
}

// What is waiting in the pipe, read without waiting for more.
std::string waiting(HANDLE pipe) {
  DWORD available = 0;
  if (!::PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr) || available == 0) return {};
  std::string text(available, '\0');
  DWORD got = 0;
  ::ReadFile(pipe, text.data(), available, &got, nullptr);
  text.resize(got);
  return text;
}

// A temporary folder of the test's own, made the system's (TMP) while it
// lasts, so that the copies tests running beside it make are elsewhere.
class OwnTemporaryFolder {
 public:
  OwnTemporaryFolder()
      : folder_(std::filesystem::temp_directory_path() /
                ("viruvu-test-" + std::to_string(::GetCurrentProcessId()))) {
    std::filesystem::create_directory(folder_);
    const DWORD length = ::GetEnvironmentVariableW(L"TMP", nullptr, 0);
    if (length > 0) {
      old_.resize(length);
      old_.resize(::GetEnvironmentVariableW(L"TMP", old_.data(), length));
    }
    had_ = length > 0;
    ::SetEnvironmentVariableW(L"TMP", folder_.c_str());
  }
  ~OwnTemporaryFolder() {
    ::SetEnvironmentVariableW(L"TMP", had_ ? old_.c_str() : nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  OwnTemporaryFolder(const OwnTemporaryFolder&) = delete;
  OwnTemporaryFolder& operator=(const OwnTemporaryFolder&) = delete;

 private:
  std::filesystem::path folder_;
  std::wstring old_;
  bool had_ = false;
};

// The copies in the temporary folder, by name.
std::set<std::string> copies() {
  std::set<std::string> names;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::temp_directory_path())) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("viruvu.tmp-")) names.insert(name);
  }
  return names;
}

TEST(WindowsStandardStreams, AStreamIsReadToItsEndIntoACopyNoOneElseMayOpen) {
  const OwnTemporaryFolder own;
  const auto before = copies();
  Pipe pipe;
  DWORD written = 0;
  ASSERT_TRUE(::WriteFile(pipe.write_end, "apple\r\npear\r\n", 13, &written, nullptr));
  Pipe::close(pipe.write_end);
  Failure failure;
  auto file = read_handle(pipe.read_end, failure);
  ASSERT_NE(file, nullptr) << failure.detail;
  EXPECT_EQ(contents(*file), "apple\r\npear\r\n");

  std::set<std::string> held;
  for (const auto& name : copies()) {
    if (!before.contains(name)) held.insert(name);
  }
  ASSERT_EQ(held.size(), 1u);
  const auto path = std::filesystem::temp_directory_path() / *held.begin();
  const HANDLE other = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                     nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_EQ(other, INVALID_HANDLE_VALUE);
  EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  file.reset();
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(WindowsStandardStreams, TheOutputArrivesWholeOnlyWhenCommitted) {
  Pipe pipe;
  Failure failure;
  auto output = handle_output(pipe.write_end, failure);
  ASSERT_NE(output, nullptr) << failure.detail;
  output->file().write_at(21, bytes_of("pear\n"));
  output->file().write_at(0, bytes_of("personal_ws-1.1 fr 2\n"));
  EXPECT_EQ(waiting(pipe.read_end), "");
  EXPECT_TRUE(output->commit());
  EXPECT_EQ(waiting(pipe.read_end), "personal_ws-1.1 fr 2\npear\n");
}

TEST(WindowsStandardStreams, AnOutputThatFailsSaysWhy) {
  Pipe pipe;
  Pipe::close(pipe.read_end);
  Failure failure;
  auto output = handle_output(pipe.write_end, failure);
  ASSERT_NE(output, nullptr) << failure.detail;
  output->file().write_at(0, bytes_of("apple\r\n"));
  EXPECT_FALSE(output->commit());
  EXPECT_EQ(output->failure(), Failure("Pipe closed"));  // Wine's words for ERROR_NO_DATA
}

}  // namespace
}  // namespace viruvu::platform
