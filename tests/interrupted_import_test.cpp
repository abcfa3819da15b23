// An import killed at any moment leaves QN.D02 either as it was or complete.

#include <chrono>
#include <thread>

#include "tests/e2e_fixture.h"

namespace viruvu::testing {
namespace {

using Clock = std::chrono::steady_clock;

class InterruptedImportTest : public EndToEndTest {
 protected:
  void SetUp() override {
    words = numbered_words(2919);
    std::reverse(words.begin(), words.end());  // the longest import there is
  }

  // Starts an import of the full word list over the old dictionary, answers
  // yes, and kills it after `delay` (or lets it finish when none is given).
  ProgramRun import(std::optional<Clock::duration> delay) {
    write_file(dictionary_path(), old_dictionary);
    write_file(word_list_path(), lines_of(words));
    Program program({"W", dir.path(), dir.path()});
    EXPECT_TRUE(program.wait_for_output(kImportPrompt));
    program.finish_input("y\n");
    if (delay) {
      std::this_thread::sleep_for(*delay);
      program.kill();
    }
    return program.wait();
  }

  std::vector<std::string> words;
  const std::string old_dictionary = model_dictionary({"old", "words"});
};

TEST_F(InterruptedImportTest, DictionaryIsOldOrCompleteAfterAKill) {
  const auto start = Clock::now();
  ASSERT_EQ(import(std::nullopt).status, 0);
  const auto full_run = Clock::now() - start;
  const std::string new_dictionary = model_dictionary(words);
  ASSERT_EQ(dictionary(), new_dictionary);

  int killed = 0;
  for (int tenth = 0; tenth <= 10; ++tenth) {
    const ProgramRun run = import(full_run * tenth / 10);
    if (run.status == -1) ++killed;
    const std::string now = dictionary();
    EXPECT_TRUE(now == old_dictionary || now == new_dictionary)
        << "killed at " << tenth << "/10 of a run: " << now.size() << " bytes";
  }
  EXPECT_GE(killed, 5) << "most kills must land while the import runs";
  RecordProperty("kills_survived", killed);

  // Files the kills left behind do not disturb the next import.
  const ProgramRun after = import(std::nullopt);
  EXPECT_EQ(after.status, 0) << after.out;
  EXPECT_EQ(dictionary(), new_dictionary);
}

}  // namespace
}  // namespace viruvu::testing
