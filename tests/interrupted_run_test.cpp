// A run killed at any moment leaves the file it replaces either as it was or
// complete, and whatever it leaves beside it is no more open to others than
// that file: here a private one, of mode 0600.

#include <chrono>
#include <filesystem>
#include <thread>

#include "tests/e2e_fixture.h"

namespace viruvu::testing {
namespace {

using Clock = std::chrono::steady_clock;

// The longest import there is, the full dictionary in reverse order, takes
// half a second on Linux. Under Wine every transfer is a round trip to its
// server and the same import takes seconds, so a shorter list keeps the
// kills there within seconds too; reverse order still makes every word
// move every entry of every block.
#ifdef _WIN32
constexpr int kWords = 1000;
#else
constexpr int kWords = 2919;
#endif

class InterruptedRunTest : public EndToEndTest {
 protected:
  void SetUp() override {
    words = numbered_words(kWords);
    std::reverse(words.begin(), words.end());
  }

  // Starts a run, answers yes, and kills it after `delay` (or lets it
  // finish when none is given).
  ProgramRun run_for(const std::string& option, std::optional<Clock::duration> delay) {
    Program program({option, dir.path(), dir.path()});
    EXPECT_TRUE(program.wait_for_output(option == "W" ? kImportPrompt : kExportPrompt));
    program.finish_input("y\n");
    if (delay) {
      std::this_thread::sleep_for(*delay);
      program.kill();
    }
    return program.wait();
  }

  // Kills runs at tenths of the time a whole run takes; after each, `file`
  // must hold `before` or `after`. Returns how many kills landed.
  int kill_runs(const std::string& option, const std::string& file, const std::string& before,
                const std::string& after, const std::function<void()>& prepare_files) {
    const auto prepare = [&] {
      prepare_files();
      std::filesystem::permissions(
          file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    };
    prepare();
    const auto start = Clock::now();
    EXPECT_EQ(run_for(option, std::nullopt).status, 0);
    const auto full_run = Clock::now() - start;
    EXPECT_EQ(read_file(file), after);

    int killed = 0;
    for (int tenth = 0; tenth <= 10; ++tenth) {
      prepare();
      if (run_for(option, full_run * tenth / 10).status == -1) ++killed;
      const std::string now = read_file(file);
      EXPECT_TRUE(now == before || now == after)
          << "killed at " << tenth << "/10 of a run: "
          << (std::filesystem::exists(utf8_path(file)) ? std::to_string(now.size()) + " bytes"
                                                       : std::string("the file is gone"));
      expect_leftovers_private();
    }
    return killed;
  }

  // A killed run may leave its temporary file; only its owner may read it.
  // (Windows has no such mode: there the directory's rights apply.)
  void expect_leftovers_private() const {
#ifndef _WIN32
    for (const auto& name : files()) {
      if (name == "QN.D02" || name == "PERSONAL.LEX") continue;
      EXPECT_EQ(std::filesystem::status(dir.file(name)).permissions(),
                std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
          << name;
    }
#endif
  }

  std::vector<std::string> words;
  const std::string old_dictionary = model_dictionary({"old", "words"});
};

TEST_F(InterruptedRunTest, DictionaryIsOldOrCompleteAfterAKilledImport) {
  const int killed =
      kill_runs("W", dictionary_path(), old_dictionary, model_dictionary(words), [&] {
        write_file(dictionary_path(), old_dictionary);
        write_file(word_list_path(), lines_of(words));
      });
  EXPECT_GE(killed, 5) << "most kills must land while the import runs";
  RecordProperty("kills_survived", killed);

  // Files the kills left behind do not disturb the next import.
  write_file(dictionary_path(), old_dictionary);
  const ProgramRun after = run_for("W", std::nullopt);
  EXPECT_EQ(after.status, 0) << after.out;
  EXPECT_EQ(dictionary(), model_dictionary(words));
}

TEST_F(InterruptedRunTest, WordListIsOldOrCompleteAfterAKilledExport) {
  const std::string old_list = "the user's own list\r\n";
  const int killed =
      kill_runs("R", word_list_path(), old_list, lines_of(dictionary_order(words)), [&] {
        write_file(dictionary_path(), model_dictionary(words));
        write_file(word_list_path(), old_list);
      });
  // An export takes milliseconds, so few kills land inside one.
  RecordProperty("kills_survived", killed);
}

}  // namespace
}  // namespace viruvu::testing
