// A run killed at any moment leaves the file it replaces either as it was or
// complete, and whatever it leaves beside it is no more open to others than
// that file (here a private one, of mode 0600) and stands in no later run's
// way. The kills land at known points: the run goes through a file system
// that ends the process, as a kill does, just before or just after an
// operation of its choosing (tests/ended_viruvu.cpp), at the first, a
// middle and the last operation of each kind the run performs.

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>

#include "testing/faulty_file_system.h"
#include "tests/e2e_fixture.h"

namespace viruvu::testing {
namespace {

// Enough words for several blocks, with every word moving every entry of
// every block as the list arrives in reverse order.
constexpr int kWords = 200;

class InterruptedRunTest : public EndToEndTest {
 protected:
  void SetUp() override {
    words = numbered_words(kWords);
    std::reverse(words.begin(), words.end());
  }

  ProgramRun ended(const std::vector<std::string>& how, const std::string& option) {
    std::vector<std::string> arguments = how;
    for (const auto& argument : {std::string("-y"), option, dir.path(), dir.path()}) {
      arguments.push_back(argument);
    }
    return run_viruvu(arguments, "", Launch{.program = VIRUVU_ENDED_BINARY});
  }

  // How many operations of each kind a whole run performs.
  std::map<std::string, int> count_operations(const std::string& option) {
    const ProgramRun whole = ended({"count"}, option);
    EXPECT_EQ(whole.status, 0) << whole.out;
    std::map<std::string, int> counts;
    std::istringstream lines(whole.err);
    std::string kind;
    int count = 0;
    while (lines >> kind >> count) counts[kind] = count;
    return counts;
  }

  // Ends runs just before and just after the first, a middle and the last
  // operation of each kind. Before the new file is in its place `file` must
  // hold `before`, after it `after`; what the run leaves beside it must be
  // private, and the next whole run must succeed and leave nothing.
  void end_everywhere(const std::string& option, const std::string& file, const std::string& before,
                      const std::string& after, const std::function<void()>& prepare) {
    prepare();
    const auto counts = count_operations(option);
    EXPECT_EQ(read_file(file), after);
    int ended_runs = 0;
    for (const auto& [kind, count] : counts) {
      for (const int nth : std::set<int>{1, (count + 1) / 2, count}) {
        if (nth == 0) continue;  // a kind this run never performs
        for (const std::string when : {"before", "after"}) {
          SCOPED_TRACE(when + " " + kind + " " + std::to_string(nth) + " of " +
                       std::to_string(count));
          prepare();
          const ProgramRun run = ended({kind, std::to_string(nth), when}, option);
          EXPECT_EQ(run.status, kEndedStatus) << run.out << run.err;
          ++ended_runs;
          const bool in_place = kind == "commit" && when == "after";
          EXPECT_EQ(read_file(file), in_place ? after : before);
          expect_leftovers_private();
          const ProgramRun next = this->run(option);
          EXPECT_EQ(next.status, 0) << next.out << next.err;
          EXPECT_EQ(read_file(file), after);
          remove_temporaries();
        }
      }
    }
    EXPECT_GE(ended_runs, 2 * static_cast<int>(counts.size()) - 2) << "at most one kind unused";
  }

  // A killed run may leave its temporary file, which only its owner may
  // read, and nothing else: its lock makes no file. (Windows has no such
  // mode: there the directory's rights apply.)
  void expect_leftovers_private() const {
    for (const auto& name : files()) {
      if (name == "QN.D02" || name == "PERSONAL.LEX") continue;
      const std::string path = dir.file(name);
      EXPECT_NE(name.find(".tmp-"), std::string::npos) << name;
#ifndef _WIN32
      EXPECT_EQ(std::filesystem::status(utf8_path(path)).permissions(),
                std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
          << name;
#endif
    }
  }

  // Clears what killed runs left.
  void remove_temporaries() const {
    for (const auto& name : files()) {
      if (name != "QN.D02" && name != "PERSONAL.LEX") {
        std::filesystem::remove(utf8_path(dir.file(name)));
      }
    }
  }

  std::vector<std::string> words;
  const std::string old_dictionary = model_dictionary({"old", "words"});
};

TEST_F(InterruptedRunTest, DictionaryIsOldOrCompleteWhereverAnImportIsKilled) {
  end_everywhere("W", dictionary_path(), old_dictionary, model_dictionary(words), [&] {
    write_file(dictionary_path(), old_dictionary);
    write_file(word_list_path(), lines_of(words));
  });
}

TEST_F(InterruptedRunTest, WordListIsOldOrCompleteWhereverAnExportIsKilled) {
  const std::string old_list = "the user's own list\r\n";
  end_everywhere("R", word_list_path(), old_list, lines_of(dictionary_order(words)), [&] {
    write_file(dictionary_path(), model_dictionary(words));
    write_file(word_list_path(), old_list);
  });
}

}  // namespace
}  // namespace viruvu::testing
