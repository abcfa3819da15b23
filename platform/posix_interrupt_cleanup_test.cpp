#include "platform/posix_interrupt_cleanup.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <set>
#include <string>

#include "testing/temp_dir.h"

namespace viruvu::platform {
namespace {

using testing::TempDir;

const std::string kTemporary = "QN.D02.tmp-abc123";

// Runs `step`, which raises SIGTERM, in a program whose handler removes
// the remembered files, and expects the signal to end it.
template <typename Step>
void ended_by_signal(const TempDir& dir, Step step) {
  const auto child = [&] {
    const int directory = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY);
    remove_temporaries_on_signals();
    step(directory);
    std::_Exit(0);
  };
  EXPECT_EXIT(child(), ::testing::KilledBySignal(SIGTERM), "");
}

TEST(InterruptCleanupTest, ASignalRemovesTheRememberedFiles) {
  TempDir dir;
  testing::write_file(dir.file(kTemporary), "");
  testing::write_file(dir.file("QN.D02"), "old");
  ended_by_signal(dir, [](int directory) {
    remember_temporary(directory, kTemporary);
    ::raise(SIGTERM);
  });
  EXPECT_EQ(dir.file_names(), (std::set<std::string>{"QN.D02"}));
}

// A run remembers its temporary file, and a test or a second replacement
// may add more: each of as many names as there are slots is
// removed, under its own name, however long the names remembered before it
// in the same slot were; a name that is forgotten stays.
TEST(InterruptCleanupTest, EveryRememberedNameIsRemovedAsItWasGiven) {
  TempDir dir;
  const std::string long_name = "PERSONAL.LEX.tmp-abc123-and-a-much-longer-tail";
  const std::set<std::string> remembered = {"QN.D02.tmp-aaaaaa", "QN.D02.tmp-cccccc",
                                            "PERSONAL.LEX.tmp-dddddd", "L.tmp-bbbbbb"};
  for (const auto& name : remembered) testing::write_file(dir.file(name), "");
  testing::write_file(dir.file(long_name), "");
  testing::write_file(dir.file("QN.D02"), "old");
  ended_by_signal(dir, [&](int directory) {
    // The long name first takes a slot, then leaves it to a shorter one.
    forget_temporary(remember_temporary(directory, long_name));
    for (const auto& name : remembered) EXPECT_GE(remember_temporary(directory, name), 0) << name;
    ::raise(SIGTERM);
  });
  EXPECT_EQ(dir.file_names(), (std::set<std::string>{long_name, "QN.D02"}));
}

TEST(InterruptCleanupTest, ASignalHeldBackComesOnlyOnceTheFileIsRemembered) {
  // The file exists before it is remembered, as a created temporary file
  // does: a signal between the two steps would leave it.
  TempDir dir;
  testing::write_file(dir.file(kTemporary), "");
  ended_by_signal(dir, [](int directory) {
    const SignalsHeldBack held;
    ::raise(SIGTERM);
    remember_temporary(directory, kTemporary);
  });
  EXPECT_EQ(dir.file_names(), (std::set<std::string>{}));
}

}  // namespace
}  // namespace viruvu::platform
