// Runs that replace the same file take turns: each reads the file as the
// run before it left it, so that two merges started together keep the
// words of both, and a run that finds another at work waits for it.

#include <chrono>
#include <thread>

#include "platform/file_system.h"
#include "tests/e2e_fixture.h"

namespace viruvu::testing {
namespace {

using namespace std::chrono_literals;

// Rounds of two runs started together; without turns most rounds lose the
// words of one of them.
#ifdef _WIN32
constexpr int kRounds = 3;  // each run is seconds under Wine
#else
constexpr int kRounds = 8;
#endif

class TurnsTest : public EndToEndTest {
 protected:
  // Two runs of viruvu with these arguments, started together; both must
  // succeed.
  void run_together(const std::vector<std::string>& first, const std::vector<std::string>& second) {
    Program one(first);
    Program two(second);
    const ProgramRun ran_one = one.wait();
    const ProgramRun ran_two = two.wait();
    EXPECT_EQ(ran_one.status, 0) << ran_one.out << ran_one.err;
    EXPECT_EQ(ran_two.status, 0) << ran_two.out << ran_two.err;
  }

  std::string subdirectory(const std::string& name) const {
    std::filesystem::create_directory(utf8_path(dir.file(name)));
    return dir.file(name);
  }

  const std::vector<std::string> first_words = numbered_words(40, "a");
  const std::vector<std::string> second_words = numbered_words(40, "b");
};

TEST_F(TurnsTest, TwoMergesIntoOneDictionaryKeepTheWordsOfBoth) {
  const std::string first = subdirectory("first");
  const std::string second = subdirectory("second");
  write_file(first + "/PERSONAL.LEX", lines_of(first_words));
  write_file(second + "/PERSONAL.LEX", lines_of(second_words));
  std::vector<std::string> all = first_words;
  all.insert(all.end(), second_words.begin(), second_words.end());
  all.push_back("kept");
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    write_file(dictionary_path(), model_dictionary({"kept"}));
    run_together({"-y", "-m", "W", dir.path(), first}, {"-y", "-m", "W", dir.path(), second});
    EXPECT_EQ(dictionary(), model_dictionary(all));
    EXPECT_EQ(files(), (std::set<std::string>{"QN.D02", "first", "second"}));
  }
}

TEST_F(TurnsTest, TwoMergesOntoOneListKeepTheWordsOfBoth) {
  const std::string first = subdirectory("first");
  const std::string second = subdirectory("second");
  write_file(first + "/QN.D02", model_dictionary(first_words));
  write_file(second + "/QN.D02", model_dictionary(second_words));
  const std::string kept = "kept\r\n";
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    write_file(word_list_path(), kept);
    run_together({"-y", "-m", "R", first, dir.path()}, {"-y", "-m", "R", second, dir.path()});
    const std::string list = word_list();
    EXPECT_TRUE(list == kept + lines_of(first_words) + lines_of(second_words) ||
                list == kept + lines_of(second_words) + lines_of(first_words))
        << list;
  }
}

// The test takes the dictionary's turn itself, as another run would: the
// run waits, says so, and then merges into the dictionary as it was left.
TEST_F(TurnsTest, ARunWaitsForTheTurnAndReadsTheFileAsItWasLeft) {
  write_file(dictionary_path(), model_dictionary({"before"}));
  write_file(word_list_path(), lines_of({"listed"}));
  auto turn = platform::host_file_system().lock(shown_dictionary_path(), 0ms);
  ASSERT_NE(turn.lock, nullptr);
  Program run({"-y", "-m", "W", dir.path(), dir.path()});
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  write_file(dictionary_path(), model_dictionary({"left"}));  // what the other run made
  turn.lock.reset();
  const ProgramRun ran = run.wait();
  EXPECT_EQ(ran.status, 0) << ran.out;
  EXPECT_EQ(ran.err, "viruvu: " + system_dictionary_path() +
                         ": another run is replacing it; waiting up to 30 seconds for it to "
                         "finish\n");
  EXPECT_TRUE(
      ran.out.ends_with("There are    2 words in the dictionary.\n"
                        "1 word added, 0 already there.\n"))
      << ran.out;
  EXPECT_EQ(dictionary(), model_dictionary({"left", "listed"}));
  EXPECT_EQ(files(), (std::set<std::string>{"QN.D02", "PERSONAL.LEX"}));
}

// A run that does not wait keeps its output as it always was, and leaves no
// lock behind.
TEST_F(TurnsTest, ARunWithoutAnotherAtWorkShowsNothingNew) {
  write_file(word_list_path(), lines_of({"pear", "apple"}));
  const ProgramRun ran = run("W");
  EXPECT_EQ(ran.status, 0);
  EXPECT_EQ(ran.out, kBanner + kImportPrompt +
                         "Creating the personal dictionary...\n"
                         "There are    2 words in the dictionary.\n");
  EXPECT_EQ(ran.err, "");
  EXPECT_EQ(files(), (std::set<std::string>{"QN.D02", "PERSONAL.LEX"}));
}

}  // namespace
}  // namespace viruvu::testing
