// Runs that replace the same file take turns: each reads the file as the
// run before it left it, so that two merges started together keep the
// words of both, and a run that finds another at work waits for it, behind
// the runs that came before it. A run killed in its turn keeps no one
// waiting, and no file of the user's, whatever its name, is taken for the
// lock.

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "platform/file_system.h"
#include "platform/whole_write.h"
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

  // What a run that finds the file at `path` held says on standard error.
  static std::string waiting_line(const std::string& system_path) {
    return "viruvu: " + system_path +
           ": another run is replacing it; waiting up to 30 seconds for it to finish\n";
  }

  // Whether another process holds the turn at the file the program names
  // `path`, within 20 seconds.
  static bool held_elsewhere_soon(const std::string& path) {
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < deadline) {
      if (platform::host_file_system().lock(path, 0ms).held_elsewhere) return true;
      std::this_thread::sleep_for(10ms);
    }
    return false;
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

// A list whose contents tell its format is opened before the question;
// a merge onto it that waits for its turn meanwhile reads the list the run
// before it put in its place, not the one it opened.
TEST_F(TurnsTest, AMergeThatWaitsReadsTheListTheRunBeforeLeft) {
  write_file(dictionary_path(), model_dictionary({"ours"}));
  const std::string header = "OOoUserDict1\nlang: <none>\ntype: positive\n---\n";
  const std::string list = dir.file("list.txt");
  write_file(list, header + "before\n");
  auto turn = platform::host_file_system().lock(list, 0ms);
  ASSERT_NE(turn.lock, nullptr);
  Program run({"-y", "-m", "-l", list, "R", dir.path()});
  ASSERT_TRUE(run.wait_for_error(waiting_line(as_system_path(list))));
  // What the other run made, put in the old one's place as a run puts it.
  const auto left = platform::host_file_system().create_replacement(list);
  ASSERT_NE(left, nullptr);
  const std::string made = header + "left\n";
  ASSERT_EQ(platform::write_whole(left->file(), 0,
                                  {reinterpret_cast<const std::uint8_t*>(made.data()), made.size()})
                .bytes,
            made.size());
  ASSERT_TRUE(left->commit());
  turn.lock.reset();
  const ProgramRun ran = run.wait();
  EXPECT_EQ(ran.status, 0) << ran.out << ran.err;
  EXPECT_EQ(read_file(list), header + "left\nours\n");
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

// Three runs that come 0.2 s apart while another (the test) holds the turn
// take theirs in the order they came: each merges its words onto the list
// after the words of the runs before it.
TEST_F(TurnsTest, WaitingRunsTakeTheirTurnsInTheOrderTheyCame) {
  write_file(word_list_path(), "kept\r\n");
  std::string expected = "kept\r\n";
  std::vector<std::string> sources;
  for (const std::string stem : {"a", "b", "c"}) {
    sources.push_back(subdirectory(stem));
    const auto words = numbered_words(5, stem);
    write_file(sources.back() + "/QN.D02", model_dictionary(words));
    expected += lines_of(words);
  }
  auto turn = platform::host_file_system().lock(shown_word_list_path(), 0ms);
  ASSERT_NE(turn.lock, nullptr);
  std::vector<std::unique_ptr<Program>> runs;
  for (const auto& source : sources) {
    runs.push_back(
        std::make_unique<Program>(std::vector<std::string>{"-y", "-m", "R", source, dir.path()}));
    ASSERT_TRUE(runs.back()->wait_for_error(waiting_line(system_word_list_path())));
    std::this_thread::sleep_for(200ms);
  }
  turn.lock.reset();
  for (const auto& run : runs) {
    const ProgramRun ran = run->wait();
    EXPECT_EQ(ran.status, 0) << ran.out << ran.err;
  }
  EXPECT_EQ(word_list(), expected);
  EXPECT_EQ(files(), (std::set<std::string>{"PERSONAL.LEX", "a", "b", "c"}));
}

// A run killed in its turn (kill -9: nothing of it is left to let go)
// keeps no one waiting: the run waiting for it goes on, and finds the file
// as it was.
TEST_F(TurnsTest, AKilledRunsTurnPassesToTheRunWaitingForIt) {
  write_file(dictionary_path(), model_dictionary({"before"}));
  write_file(word_list_path(), lines_of({"listed"}));
  // Stopped in its turn, just before it makes its new file.
  Program killed({"create", "1", "stop", "-y", "-m", "W", dir.path(), dir.path()},
                 {.program = VIRUVU_ENDED_BINARY});
  ASSERT_TRUE(held_elsewhere_soon(shown_dictionary_path()));
  Program waiting({"-y", "-m", "W", dir.path(), dir.path()});
  ASSERT_TRUE(waiting.wait_for_error(waiting_line(system_dictionary_path())));
  killed.kill();
  killed.wait();
  const ProgramRun ran = waiting.wait();
  EXPECT_EQ(ran.status, 0) << ran.out << ran.err;
  EXPECT_EQ(dictionary(), model_dictionary({"before", "listed"}));
  EXPECT_EQ(files(), (std::set<std::string>{"QN.D02", "PERSONAL.LEX"}));
}

// A file of the user's under the name a lock might have, beside the file a
// run replaces or given to it as the list, is no lock: it keeps its bytes,
// its mode and its names, and the run goes on.
struct NamedLikeALock {
  std::string name;
  std::string option;
  std::string file;  // the user's file, in the directory
  bool listed;       // given as the list (-l)
  bool second_name;  // a hard link to the user's "notes"
};

void PrintTo(const NamedLikeALock& c, std::ostream* out) { *out << c.name; }

class NamedLikeALockTest : public EndToEndTest,
                           public ::testing::WithParamInterface<NamedLikeALock> {};

TEST_P(NamedLikeALockTest, IsNoLockAndStaysAsItWas) {
  const NamedLikeALock& c = GetParam();
  const std::string own = lines_of({"noted"});
  write_file(dictionary_path(), model_dictionary({"old"}));
  if (!c.listed) write_file(word_list_path(), lines_of({"listed"}));
  const std::string path = dir.file(c.file);
  std::set<std::string> expected_files = {"QN.D02", c.file};
  if (!c.listed) expected_files.insert("PERSONAL.LEX");
  if (c.second_name) {
    write_file(dir.file("notes"), own);
    std::filesystem::create_hard_link(utf8_path(dir.file("notes")), utf8_path(path));
    expected_files.insert("notes");
  } else {
    write_file(path, own);
  }
#ifndef _WIN32
  ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
#endif
  std::vector<std::string> arguments = {"-y"};
  if (c.listed) arguments.insert(arguments.end(), {"-l", path});
  arguments.insert(arguments.end(), {c.option, dir.path()});
  if (!c.listed) arguments.push_back(dir.path());

  const ProgramRun ran = run_viruvu(arguments);
  EXPECT_EQ(ran.status, 0) << ran.out << ran.err;
  EXPECT_EQ(ran.err, "");
  EXPECT_EQ(read_file(path), own);
  EXPECT_EQ(read_file(dir.file(c.second_name ? "notes" : c.file)), own);
#ifndef _WIN32  // Wine counts one link for every file, and keeps no modes
  struct stat status {};
  ASSERT_EQ(::stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_nlink, c.second_name ? 2u : 1u);
  EXPECT_EQ(status.st_mode & 07777, 0600u);
#endif
  EXPECT_EQ(files(), expected_files);
  if (c.option == "R") {
    EXPECT_EQ(word_list(), lines_of({"old"}));
  } else {
    EXPECT_EQ(dictionary(), model_dictionary({c.listed ? "noted" : "listed"}));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, NamedLikeALockTest,
    ::testing::Values(NamedLikeALock{"import_from_a_list_named_QN_D02_viruvu_lock", "W",
                                     "QN.D02.viruvu-lock", true, false},
                      NamedLikeALock{"import_beside_a_file_named_QN_D02_viruvu_lock", "W",
                                     "QN.D02.viruvu-lock", false, false},
                      NamedLikeALock{"export_beside_a_file_named_PERSONAL_LEX_viruvu_lock", "R",
                                     "PERSONAL.LEX.viruvu-lock", false, false},
                      NamedLikeALock{"import_beside_a_second_name_of_notes", "W",
                                     "QN.D02.viruvu-lock", false, true},
                      NamedLikeALock{"export_beside_a_second_name_of_notes", "R",
                                     "PERSONAL.LEX.viruvu-lock", false, true}),
    [](const auto& info) { return info.param.name; });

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
