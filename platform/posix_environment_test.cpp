#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "platform/environment.h"

namespace viruvu::platform {
namespace {

TEST(PosixEnvironment, GivesTheVariablesSetAndNotEmpty) {
  ::setenv("VIRUVU_TEST_SET", "/home/ann", 1);
  ::setenv("VIRUVU_TEST_EMPTY", "", 1);
  ::unsetenv("VIRUVU_TEST_UNSET");
  EXPECT_EQ(host_environment().variable("VIRUVU_TEST_SET"), "/home/ann");
  EXPECT_EQ(host_environment().variable("VIRUVU_TEST_EMPTY"), std::nullopt);
  EXPECT_EQ(host_environment().variable("VIRUVU_TEST_UNSET"), std::nullopt);
}

// A process lives until it is gone; a number of no single process (0
// names the process group, and what an int cannot hold is none) lives as
// none.
TEST(PosixEnvironment, ToldWhichProcessesLive) {
  const Environment& environment = host_environment();
  EXPECT_TRUE(environment.process_lives(static_cast<std::uint64_t>(::getpid())));
  EXPECT_TRUE(environment.process_lives(1));  // init, another user's to signal as a user
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_FALSE(environment.process_lives(static_cast<std::uint64_t>(child)));
  EXPECT_FALSE(environment.process_lives(0));
  EXPECT_FALSE(environment.process_lives(static_cast<std::uint64_t>(INT_MAX) + 1));
  EXPECT_FALSE(environment.process_lives(static_cast<std::uint64_t>(-1)));
}

TEST(PosixEnvironment, NamesTheMachineAsTheSystemDoes) {
  char name[256] = {};
  ASSERT_EQ(::gethostname(name, sizeof name - 1), 0);
  EXPECT_EQ(host_environment().machine_name(), name);
}

}  // namespace
}  // namespace viruvu::platform
