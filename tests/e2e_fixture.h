#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "testing/dictionary_model.h"
#include "testing/program_output.h"
#include "testing/temp_dir.h"
#include "testing/word_lists.h"
#include "tests/run_program.h"

namespace viruvu::testing {

inline const std::string kExportPrompt =
    "This program will replace the contents of the file 'PERSONAL.LEX',\n"
    "with the contents of your personal dictionary.\n"
    "\n"
    "Is this what you want? ";
inline const std::string kImportPrompt =
    "This program will replace your personal dictionary with the\n"
    "contents of the file 'PERSONAL.LEX'.\n"
    "\n"
    "Is this what you want? ";

// A merge's question says what a merge does.
inline const std::string kMergeExportPrompt =
    "This program will add to the file 'PERSONAL.LEX'\n"
    "the words of your personal dictionary it lacks, and keep the rest.\n"
    "\n"
    "Is this what you want? ";
inline const std::string kMergeImportPrompt =
    "This program will add to your personal dictionary the words\n"
    "of the file 'PERSONAL.LEX' it lacks, and keep the rest.\n"
    "\n"
    "Is this what you want? ";

// The system's words for a file that is not there (Wine's; Windows itself
// says "The system cannot find the file specified").
#ifdef _WIN32
inline const std::string kNoSuchFile = "File not found";
#else
inline const std::string kNoSuchFile = "No such file or directory";
#endif

// A directory that tests/wine_fixtures.sh made for the tests under Wine
// from the Linux side ("small-disk", "case-twins/..."), or why there is
// none.
struct Prepared {
  std::string path;     // empty when there is none
  std::string why_not;  // then
};

inline Prepared prepared([[maybe_unused]] const std::string& name) {
#ifdef VIRUVU_WINE_FIXTURES
  const auto path = (std::filesystem::path(VIRUVU_WINE_FIXTURES) / name).make_preferred();
  if (const auto reason = path.string() + ".reason"; std::filesystem::exists(reason)) {
    auto why_not = read_file(reason);
    while (why_not.ends_with('\n')) why_not.pop_back();
    return {.path = "", .why_not = why_not};
  }
  if (!std::filesystem::is_directory(path)) {
    return {.path = "", .why_not = "tests/wine_fixtures.sh did not make " + path.string()};
  }
  return {.path = path.string(), .why_not = ""};
#else
  return {.path = "", .why_not = "only the tests under Wine need a directory made beforehand"};
#endif
}

// The lines of standard output after "Creating ..." or "Reading ...".
inline std::string after_start(const ProgramRun& run) {
  const auto start = run.out.find("the personal dictionary...\n");
  return start == std::string::npos ? run.out : run.out.substr(start + 27);
}

// A user's directory holding QN.D02 and PERSONAL.LEX, and runs of the
// program on it, answering yes unless told otherwise.
class EndToEndTest : public ::testing::Test {
 protected:
  ProgramRun run(const std::string& option, const std::string& answer = "y\n") {
    ProgramRun result = run_viruvu({option, dir.path(), dir.path()}, answer);
    if (result.status == 0) {
      EXPECT_EQ(result.err, "") << "a run that succeeds explains nothing";
    }
    return result;
  }

  std::string dictionary_path() const { return dir.file("QN.D02"); }
  std::string word_list_path() const { return dir.file("PERSONAL.LEX"); }
  // The paths as the program names them in its messages.
  std::string shown_dictionary_path() const { return shown_path(dir.path(), "QN.D02"); }
  std::string shown_word_list_path() const { return shown_path(dir.path(), "PERSONAL.LEX"); }
  // As the line on standard error names them.
  std::string system_dictionary_path() const { return system_path(dir.path(), "QN.D02"); }
  std::string system_word_list_path() const { return system_path(dir.path(), "PERSONAL.LEX"); }

  std::string dictionary() const { return read_file(dictionary_path()); }
  std::string word_list() const { return read_file(word_list_path()); }

  std::set<std::string> files() const { return dir.file_names(); }

  TempDir dir;
};

}  // namespace viruvu::testing
