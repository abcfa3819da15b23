#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "testing/dictionary_model.h"
#include "testing/temp_dir.h"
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

// A user's directory holding QN.D02 and PERSONAL.LEX, and runs of the
// program on it, answering yes unless told otherwise.
class EndToEndTest : public ::testing::Test {
 protected:
  ProgramRun run(const std::string& option, const std::string& answer = "y\n") {
    ProgramRun result = run_viruvu({option, dir.path(), dir.path()}, answer);
    EXPECT_EQ(result.err, "") << "nothing goes to standard error";
    return result;
  }

  std::string dictionary_path() const { return dir.file("QN.D02"); }
  std::string word_list_path() const { return dir.file("PERSONAL.LEX"); }
  // The paths as the program names them in its messages.
  std::string shown_dictionary_path() const { return dir.path() + "\\QN.D02"; }
  std::string shown_word_list_path() const { return dir.path() + "\\PERSONAL.LEX"; }

  std::string dictionary() const { return read_file(dictionary_path()); }
  std::string word_list() const { return read_file(word_list_path()); }

  // The names of the files in the directory.
  std::set<std::string> files() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  TempDir dir;
};

// Words that sort in the order they are made: w0000, w0001, ...
inline std::vector<std::string> numbered_words(int count) {
  std::vector<std::string> words;
  for (int i = 0; i < count; ++i) words.push_back("w" + std::to_string(10000 + i).substr(1));
  return words;
}

// A word list as the export run writes it.
inline std::string lines_of(const std::vector<std::string>& words) {
  std::string text;
  for (const auto& word : words) text += word + "\r\n";
  return text;
}

}  // namespace viruvu::testing
