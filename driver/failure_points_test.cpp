// Every operation on a file that a run performs is made to fail in turn.
// Whatever fails, the run must say so, end with status 1 and leave the
// user's files as they were, with no temporary file left beside them.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>

#include "driver/viruvu.h"
#include "testing/dictionary_model.h"
#include "testing/faulty_file_system.h"
#include "testing/program_output.h"
#include "testing/scripted_console.h"
#include "testing/temp_dir.h"
#include "testing/word_lists.h"

namespace viruvu::driver {
namespace {

using testing::Fault;
using testing::Operation;
using testing::read_file;
using testing::write_file;

// The statuses each kind of failing operation can give, by the routines'
// tables: a failed positioning and a short transfer have codes of their own.
const std::map<Operation, std::set<int>> kStatusesOf = {
    {Operation::create, {-2}},
    {Operation::lock, {-2}},
    {Operation::position, {-3, -4, -13, -14, -1, -6, -17, -18, -19}},
    {Operation::read, {-23, -25, -26}},
    {Operation::write, {-3, -4, -31, -5, -7, -33}},
};

std::vector<std::string> reversed_words(int count) {
  auto words = testing::numbered_words(count);
  std::reverse(words.begin(), words.end());
  return words;
}

class FailurePointsTest : public ::testing::Test {
 protected:
  struct Outcome {
    int status;
    std::string message;  // the last line of output
    std::string reason;   // standard error
  };

  Outcome run(const std::string& option, std::optional<Fault> fault) {
    write_file(dir.file("QN.D02"), dictionary_before);
    write_file(dir.file("PERSONAL.LEX"), word_list_before);
    file_system.set_fault(fault);
    testing::ScriptedConsole console("y\n");
    const int status = run_viruvu({"viruvu", option, dir.path(), dir.path()}, console, file_system);
    return {status, testing::last_line_of(console.output()), console.errors()};
  }

  void expect_files_as_before() {
    EXPECT_EQ(read_file(dir.file("QN.D02")), dictionary_before);
    EXPECT_EQ(read_file(dir.file("PERSONAL.LEX")), word_list_before);
    EXPECT_EQ(dir.file_names(), (std::set<std::string>{"QN.D02", "PERSONAL.LEX"}));
  }

  // How many operations of each kind a run that fails nowhere performs.
  std::map<Operation, int> count_operations(const std::string& option) {
    const Outcome clean = run(option, std::nullopt);
    EXPECT_EQ(clean.status, 0) << clean.message;
    std::map<Operation, int> counts;
    for (const Operation operation : testing::kOperations)
      counts[operation] = file_system.count(operation);
    return counts;
  }

  testing::TempDir dir;
  testing::FaultyFileSystem file_system{platform::host_file_system()};
  std::string dictionary_before;
  std::string word_list_before;
};

// The status a message reports, if it reports one.
std::optional<int> status_in(const std::string& message) {
  std::smatch match;
  static const std::regex kStatus("personal dictionary = (-?[0-9]+)$");
  if (!std::regex_search(message, match, kStatus)) return std::nullopt;
  return std::stoi(match[1]);
}

TEST_F(FailurePointsTest, ImportKeepsTheOldDictionaryWhateverFails) {
  dictionary_before = testing::model_dictionary({"old", "words"});
  word_list_before = testing::lines_of(reversed_words(30));  // a fresh block on the way
  const std::string word_list_path = testing::shown_path(dir.path(), "PERSONAL.LEX");
  const std::string dictionary_path = testing::shown_path(dir.path(), "QN.D02");
  std::set<int> statuses_seen;
  int tried = 0;
  for (const auto& [operation, count] : count_operations("W")) {
    for (int nth = 1; nth <= count; ++nth) {
      SCOPED_TRACE(::testing::Message() << testing::operation_name(operation) << " " << nth);
      const Outcome outcome = run("W", Fault{operation, nth});
      ++tried;
      EXPECT_TRUE(file_system.fault_hit());
      EXPECT_EQ(outcome.status, 1) << outcome.message;
      EXPECT_TRUE(outcome.reason.starts_with("viruvu: ") && outcome.reason.ends_with("\n"))
          << outcome.message << " gives no reason";
      expect_files_as_before();

      if (const auto status = status_in(outcome.message)) {
        EXPECT_TRUE(kStatusesOf.at(operation).contains(*status)) << outcome.message;
        statuses_seen.insert(*status);
      } else {
        EXPECT_TRUE(outcome.message == "Can't open " + word_list_path ||
                    outcome.message == "Error reading " + word_list_path ||
                    outcome.message == "Error writing " + dictionary_path)
            << outcome.message;
      }
    }
  }
  // Every status of create_dictionary, insert_word and rebuild_index that a
  // well-formed file can give.
  const std::set<int> every_status = {-2, -3, -4,  -5,  -1,  -13, -31, -14, -23,
                                      -6, -7, -17, -25, -18, -26, -19, -33};
  EXPECT_EQ(statuses_seen, every_status);
  EXPECT_GT(tried, 200);
  RecordProperty("failure_points_tried", tried);
}

TEST_F(FailurePointsTest, ExportKeepsTheOldWordListWhateverFails) {
  dictionary_before = testing::model_dictionary(reversed_words(30));
  word_list_before = "the user's old word list\r\n";
  std::set<std::string> messages_seen;
  int tried = 0;
  for (const auto& [operation, count] : count_operations("R")) {
    for (int nth = 1; nth <= count; ++nth, ++tried) {
      SCOPED_TRACE(::testing::Message() << testing::operation_name(operation) << " " << nth);
      const Outcome outcome = run("R", Fault{operation, nth});
      EXPECT_TRUE(file_system.fault_hit());
      EXPECT_EQ(outcome.status, 1) << outcome.message;
      EXPECT_TRUE(outcome.reason.starts_with("viruvu: ") && outcome.reason.ends_with("\n"))
          << outcome.message << " gives no reason";
      expect_files_as_before();
      for (const std::string kind :
           {"Can't open", "Can't create", "Unexpected error", "Error writing"}) {
        if (outcome.message.starts_with(kind)) messages_seen.insert(kind);
      }
    }
  }
  EXPECT_EQ(messages_seen, (std::set<std::string>{"Can't open", "Can't create", "Unexpected error",
                                                  "Error writing"}));
  RecordProperty("failure_points_tried", tried);
}

}  // namespace
}  // namespace viruvu::driver
