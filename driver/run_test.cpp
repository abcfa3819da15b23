#include "driver/run.h"

#include <gtest/gtest.h>

#include "testing/memory_file_system.h"
#include "testing/program_output.h"
#include "testing/scripted_console.h"

namespace viruvu::driver {
namespace {

using namespace std::chrono_literals;

// A run whose file another run holds for longer than it waits: it stops,
// says why, and leaves every file as it was.
TEST(TakeTurn, ARunWhoseTurnDoesNotComeChangesNothing) {
  struct Case {
    bool export_run;
    std::string replaced;
    std::string last_line;
  };
  const Case cases[] = {
      {true, "L\\PERSONAL.LEX", "Can't lock L\\PERSONAL.LEX\n"},
      {false, "D\\QN.D02", "Can't lock D\\QN.D02\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.replaced);
    testing::MemoryFileSystem files;
    const std::string dictionary(1018, '\0');  // never read: the turn comes first
    files.files["D\\QN.D02"] = std::make_shared<std::string>(dictionary);
    files.files["L\\PERSONAL.LEX"] = std::make_shared<std::string>("apple\r\n");
    const auto held = files.lock(c.replaced, 0ms);
    testing::ScriptedConsole console("");
    Messages messages(console);
    driver::Run run{messages, console, files, "D", "L", std::nullopt};
    ListFile list;
    run.list_file = &list;
    run.assume_yes = true;
    run.turn_wait = 60ms;
    EXPECT_EQ(c.export_run ? export_run(run) : import_run(run), 1);
    EXPECT_TRUE(console.output().ends_with("? y\n" + c.last_line)) << console.output();
    EXPECT_EQ(console.errors(),
              "viruvu: " + testing::as_system_path(c.replaced) +
                  ": another run is replacing it; waiting up to 1 second for it to finish\n"
                  "viruvu: " +
                  testing::as_system_path(c.replaced) +
                  ": another run has been replacing it for 1 second; nothing was changed\n");
    EXPECT_EQ(*files.files["D\\QN.D02"], dictionary);
    EXPECT_EQ(*files.files["L\\PERSONAL.LEX"], "apple\r\n");
    EXPECT_EQ(files.files.size(), 2u);
  }
}

// Files in memory whose locks come as a test says: the first `held`
// attempts find another run holding the lock, and then it is taken, or,
// given a refusal, refused for it.
class ScriptedLocks final : public platform::FileSystem {
 public:
  explicit ScriptedLocks(std::size_t held, platform::Failure refusal = {})
      : held_(held), refusal_(std::move(refusal)) {}
  std::unique_ptr<platform::File> open(const std::string& path, platform::OpenMode mode) override {
    return memory.open(path, mode);
  }
  std::unique_ptr<platform::Replacement> create_replacement(const std::string& path) override {
    return memory.create_replacement(path);
  }
  platform::LockAttempt lock(const std::string& path, std::chrono::milliseconds wait) override {
    waits.push_back(wait);
    if (waits.size() <= held_) return {.held_elsewhere = true};
    if (!refusal_.empty()) return {};
    return memory.lock(path, wait);
  }
  std::optional<platform::FileIdentity> identify(const std::string& path) override {
    return memory.identify(path);
  }
  std::vector<std::string> names_in(const std::string& directory) override {
    return memory.names_in(directory);
  }
  platform::Failure failure() const override {
    return refusal_.empty() ? memory.failure() : refusal_;
  }

  testing::MemoryFileSystem memory;
  std::vector<std::chrono::milliseconds> waits;  // of each attempt

 private:
  std::size_t held_;
  platform::Failure refusal_;
};

TEST(TakeTurn, ATurnThatComesInTimeIsTaken) {
  ScriptedLocks files(1);
  testing::ScriptedConsole console("");
  Messages messages(console);
  driver::Run run{messages, console, files, "", "", std::nullopt};
  run.turn_wait = 5s;
  bool refused = false;
  const auto turn = run.take_turn("F", [&](const platform::Failure&) { refused = true; });
  EXPECT_NE(turn, nullptr);
  EXPECT_FALSE(refused);
  EXPECT_EQ(files.waits, (std::vector<std::chrono::milliseconds>{0ms, 5000ms}));
  EXPECT_EQ(console.errors(),
            "viruvu: F: another run is replacing it; waiting up to 5 seconds for it to finish\n");
}

// A lock refused for its own reason stops the run before it reads the old
// file, with "Can't lock" and the reason, which names the lock where it can.
TEST(TakeTurn, ALockRefusedForItsOwnReasonIsNamedAndChangesNothing) {
  using Kind = platform::Failure::Kind;
  struct Case {
    bool export_run;
    platform::Failure refusal;
    std::string path;
    std::string reason;
  };
  const Case cases[] = {
      {true,
       {Kind::not_lockable, "No locks available"},
       "L\\PERSONAL.LEX",
       "it cannot be locked against other runs: No locks available"},
      {false,
       {Kind::lock_denied, "Global\\viruvu-turn-0123"},
       "D\\QN.D02",
       "its lock, Global\\viruvu-turn-0123, was made by another program, which lets no one else "
       "take it; it goes when that program ends"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    ScriptedLocks file_system(0, c.refusal);
    const std::string dictionary(1018, '\0');  // never read: the turn comes first
    file_system.memory.files["D\\QN.D02"] = std::make_shared<std::string>(dictionary);
    file_system.memory.files["L\\PERSONAL.LEX"] = std::make_shared<std::string>("apple\r\n");
    testing::ScriptedConsole console("");
    Messages messages(console);
    driver::Run run{messages, console, file_system, "D", "L", std::nullopt};
    ListFile list;
    run.list_file = &list;
    run.assume_yes = true;
    EXPECT_EQ(c.export_run ? export_run(run) : import_run(run), 1);
    EXPECT_TRUE(console.output().ends_with("? y\nCan't lock " + c.path + "\n")) << console.output();
    EXPECT_EQ(console.errors(),
              "viruvu: " + testing::as_system_path(c.path) + ": " + c.reason + "\n");
    EXPECT_EQ(*file_system.memory.files["D\\QN.D02"], dictionary);
    EXPECT_EQ(*file_system.memory.files["L\\PERSONAL.LEX"], "apple\r\n");
    EXPECT_EQ(file_system.memory.files.size(), 2u);
  }
}

}  // namespace
}  // namespace viruvu::driver
