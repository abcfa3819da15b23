// A merge reads the old dictionary twice, into its image: once for the
// check before the question, and again in its turn, for the check, the
// lookups and the words it builds on. Whichever read fails, and with it
// every later read of the bytes it did not bring, the merge must say so,
// in the system's words, end with status 1 and change no file: a merge
// that went on with the words read so far would lose the rest.

#include <gtest/gtest.h>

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

using testing::Operation;

TEST(MergeReads, NoReadOfAMergeFailsUnsaid) {
  testing::TempDir dir;
  testing::FaultyFileSystem file_system(platform::host_file_system());
  const std::string dictionary = testing::model_dictionary(testing::numbered_words(30));
  const std::string list = "w0003\r\nnew\r\nw0029\r\n";
  const auto run = [&](const std::string& letter, std::optional<testing::Fault> fault) {
    testing::write_file(dir.file("QN.D02"), dictionary);
    testing::write_file(dir.file("PERSONAL.LEX"), list);
    file_system.set_fault(fault);
    testing::ScriptedConsole console("");
    const int status =
        run_viruvu({"viruvu", "-y", "-m", letter, dir.path(), dir.path()}, console, file_system);
    return std::make_tuple(status, testing::last_line_of(console.output()), console.errors());
  };
  for (const std::string letter : {"W", "R"}) {
    ASSERT_EQ(std::get<0>(run(letter, std::nullopt)), 0) << letter;
    const int reads = file_system.count(Operation::read);
    const int positionings = file_system.count(Operation::position);
    for (const Operation operation : {Operation::read, Operation::position}) {
      const int count = operation == Operation::read ? reads : positionings;
      for (int nth = 1; nth <= count; ++nth) {
        SCOPED_TRACE(::testing::Message()
                     << letter << " " << testing::operation_name(operation) << " " << nth);
        const auto [status, last_line, reason] = run(letter, testing::Fault{operation, nth});
        EXPECT_EQ(status, 1);
        EXPECT_FALSE(last_line.empty());
        EXPECT_TRUE(
            reason.starts_with("viruvu: ") &&
            reason.ends_with(std::string(": ") + testing::FaultyFileSystem::kFailure + "\n"))
            << last_line << ": " << reason;
        EXPECT_EQ(testing::read_file(dir.file("QN.D02")), dictionary);
        EXPECT_EQ(testing::read_file(dir.file("PERSONAL.LEX")), list);
        EXPECT_EQ(dir.file_names(), (std::set<std::string>{"QN.D02", "PERSONAL.LEX"}));
      }
    }
  }
}

}  // namespace
}  // namespace viruvu::driver
