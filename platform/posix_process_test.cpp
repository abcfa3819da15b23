#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/process.h"

namespace viruvu::platform {
namespace {

// In a process started with some of its standard descriptors closed, each
// is open again after prepare_process(), and the next file opened takes a
// number above them, so that no file can receive the messages or be read
// as the answer. Ends with status 0 when that holds, and with the number of
// the first descriptor that breaks it otherwise.
void prepare_with_closed(std::initializer_list<int> closed) {
  for (const int fd : closed) ::close(fd);
  prepare_process();
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) == -1) std::_Exit(10 + fd);
  }
  const int next = ::open("/dev/null", O_RDONLY);
  std::_Exit(next > 2 ? 0 : 20 + next);
}

TEST(PrepareProcess, ClosedStandardDescriptorsAreNeverTakenByAFile) {
  const std::initializer_list<int> cases[] = {{0}, {1}, {2}, {0, 2}, {0, 1, 2}};
  for (const auto& closed : cases) {
    std::string name;
    for (const int fd : closed) name += std::to_string(fd) + " ";
    SCOPED_TRACE("closed: " + name);
    EXPECT_EXIT(prepare_with_closed(closed), ::testing::ExitedWithCode(0), "");
  }
}

}  // namespace
}  // namespace viruvu::platform
