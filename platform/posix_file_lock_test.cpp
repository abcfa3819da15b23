// The lock is on the file itself, or on its directory while it does not
// exist, makes nothing, and follows the file a run renames over the one it
// waited for.

#include "platform/posix_file_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <thread>
#include <utility>

#include "platform/posix_descriptor.h"
#include "testing/temp_dir.h"

namespace viruvu::platform {
namespace {

using namespace std::chrono_literals;

using testing::read_file;
using testing::write_file;

// Whether another holds an flock on what `fd` is open on.
bool locked_elsewhere(const Descriptor& fd) {
  if (::flock(fd.get(), LOCK_EX | LOCK_NB) == 0) {
    ::flock(fd.get(), LOCK_UN);
    return false;
  }
  return errno == EWOULDBLOCK;
}

Descriptor opened(const std::string& path) {
  return Descriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
}

class PosixFileLockTest : public ::testing::Test {
 protected:
  LockAttempt lock(std::chrono::milliseconds wait) { return lock_file(path, wait, failure); }

  testing::TempDir dir;
  const std::string path = dir.file("QN.D02");
  Failure failure;
};

TEST_F(PosixFileLockTest, AnExistingFileIsLockedItselfAndKeptAsItWas) {
  write_file(path, "the words");
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  struct stat before;
  ASSERT_EQ(::stat(path.c_str(), &before), 0);
  auto held = lock(0ms);
  ASSERT_NE(held.lock, nullptr) << failure.detail;
  EXPECT_TRUE(locked_elsewhere(opened(path)));
  EXPECT_FALSE(locked_elsewhere(opened(dir.path())));
  EXPECT_TRUE(lock(0ms).held_elsewhere);
  held.lock.reset();
  EXPECT_FALSE(locked_elsewhere(opened(path)));
  struct stat after;
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_EQ(after.st_nlink, 1u);
  for (const auto& [now, then] :
       {std::pair{after.st_mtim, before.st_mtim}, std::pair{after.st_ctim, before.st_ctim}}) {
    EXPECT_EQ(now.tv_sec, then.tv_sec);
    EXPECT_EQ(now.tv_nsec, then.tv_nsec);
  }
  EXPECT_EQ(read_file(path), "the words");
  EXPECT_EQ(dir.file_names(), (std::set<std::string>{"QN.D02"}));
}

TEST_F(PosixFileLockTest, AFileNotThereYetIsLockedThroughItsDirectory) {
  auto held = lock(0ms);
  ASSERT_NE(held.lock, nullptr) << failure.detail;
  EXPECT_TRUE(locked_elsewhere(opened(dir.path())));
  EXPECT_TRUE(lock(0ms).held_elsewhere);
  EXPECT_EQ(dir.file_names(), std::set<std::string>{});
}

TEST_F(PosixFileLockTest, AWaitEndsAtItsDeadlineWithTheLockHeldStill) {
  write_file(path, "the words");
  const auto held = lock(0ms);
  ASSERT_NE(held.lock, nullptr);
  const auto deadline = std::chrono::steady_clock::now() + 200ms;
  const auto waited = lock(200ms);
  EXPECT_GE(std::chrono::steady_clock::now(), deadline);
  EXPECT_TRUE(waited.held_elsewhere);
  EXPECT_EQ(waited.lock, nullptr);
}

// While one run waits, the run before it puts a file under the name: a new
// one renamed over the file it waited for, or the first one. The waiting
// run's lock is then on that file, and the file or directory it waited for
// is free.
TEST_F(PosixFileLockTest, AWaitingLockMovesToTheFileTheRunBeforePutInPlace) {
  for (const bool replaced : {true, false}) {
    SCOPED_TRACE(replaced ? "a file renamed over" : "a new file");
    std::filesystem::remove(path);
    if (replaced) write_file(path, "old");
    const Descriptor waited_for = opened(replaced ? path : dir.path());
    auto held = lock(0ms);
    ASSERT_NE(held.lock, nullptr);
    LockAttempt waiting;
    std::thread waiter([&] { waiting = lock(10s); });
    std::this_thread::sleep_for(100ms);
    write_file(dir.file("new"), "new");
    ASSERT_EQ(std::rename(dir.file("new").c_str(), path.c_str()), 0);
    held.lock.reset();
    waiter.join();
    ASSERT_NE(waiting.lock, nullptr) << failure.detail;
    EXPECT_TRUE(locked_elsewhere(opened(path)));
    EXPECT_FALSE(locked_elsewhere(waited_for));
  }
}

}  // namespace
}  // namespace viruvu::platform
