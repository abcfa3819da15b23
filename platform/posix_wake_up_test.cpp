#include "platform/posix_wake_up.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix_descriptor.h"

namespace viruvu::platform {
namespace {

using namespace std::chrono_literals;

void marked(int /*signal*/) {}

// A read of a pipe that nothing writes ends with EINTR at the deadline,
// not before; once the wake-up goes, SIGALRM has the action it had.
TEST(WakeUp, EndsABlockingCallAtTheDeadlineAndGivesTheActionBack) {
  struct sigaction mark {};
  mark.sa_handler = marked;
  ::sigemptyset(&mark.sa_mask);
  struct sigaction before {};
  ASSERT_EQ(::sigaction(SIGALRM, &mark, &before), 0);
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  const Descriptor read_end(ends[0]);
  const Descriptor write_end(ends[1]);
  {
    const auto deadline = std::chrono::steady_clock::now() + 150ms;
    const WakeUp wake_up(deadline, 50ms);
    ASSERT_EQ(wake_up.error(), 0);
    char byte;
    EXPECT_EQ(::read(read_end.get(), &byte, 1), -1);
    EXPECT_EQ(errno, EINTR);
    EXPECT_GE(std::chrono::steady_clock::now(), deadline);
  }
  struct sigaction after {};
  ASSERT_EQ(::sigaction(SIGALRM, &before, &after), 0);
  EXPECT_EQ(after.sa_handler, marked);
}

}  // namespace
}  // namespace viruvu::platform
