// A word list on the standard streams, as a user pipes it: `-l -` writes
// the list to standard output (R), the messages then going to standard
// error, and reads it from standard input (W); a list that names standard
// output or input itself is taken as `-`; no file named "-" is ever read or
// made.

#include <filesystem>

#include "tests/e2e_fixture.h"

namespace viruvu::testing {
namespace {

using namespace std::string_literals;

const std::vector<std::string> kOldWords = {"apple", "pear"};
const std::string kOldList = "the old list\r\n";
const std::string kExported = "apple\r\npear\r\n";

class StandardStreamsTest : public EndToEndTest {
 protected:
  void SetUp() override {
    write_file(dictionary_path(), model_dictionary(kOldWords));
    write_file(word_list_path(), kOldList);
  }

  // The directory as it was, and no file named "-" where the program ran.
  void expect_files_as_before() const {
    EXPECT_EQ(dictionary(), model_dictionary(kOldWords));
    EXPECT_EQ(word_list(), kOldList);
    EXPECT_EQ(files(), (std::set<std::string>{"QN.D02", "PERSONAL.LEX"}));
    EXPECT_FALSE(std::filesystem::exists("-"));
  }
};

struct ExportCase {
  std::string name;
  std::vector<std::string> options;  // before the option letter
  std::string list;                  // what reaches standard output
};

TEST_F(StandardStreamsTest, AnExportWritesTheListToStandardOutputAndTheMessagesToStandardError) {
  const ExportCase cases[] = {
      {"lex", {"-l", "-"}, kExported},
      {"aspell, its count put in front",
       {"-f", "aspell", "--lang", "fr", "-l", "-"},
       "personal_ws-1.1 fr 2 utf-8\napple\npear\n"},
      {"chrome, its checksum read back",
       {"--format=chrome", "--list=-"},
       "apple\npear\nchecksum_v1 = b0cbad560575d2bb909f5def813fdc79"},
#ifndef _WIN32
      {"/dev/stdout", {"-l", "/dev/stdout"}, kExported},
      {"/proc/self/fd/1", {"-l", "/proc/self/fd/1"}, kExported},
#endif
  };
  for (const ExportCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> arguments = c.options;
    arguments.insert(arguments.end(), {"R", dir.path()});
    const ProgramRun run = run_viruvu(arguments, "y\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.raw_out, c.list);
    EXPECT_TRUE(run.err.starts_with(kBanner)) << run.err;
    // The question names the stream, which nothing replaces.
    EXPECT_TRUE(
        run.err.ends_with("This program will write the contents of your personal "
                          "dictionary\nto standard output.\n\n"
                          "Is this what you want? Reading the personal dictionary...\n"
                          "There are    2 words in the dictionary.\n"))
        << run.err;
    expect_files_as_before();
  }
}

// Where standard output was sent to a file, the list goes there as it
// would to a pipe, after what the file held, whether -l names it as - or
// as the file itself.
TEST_F(StandardStreamsTest, AFileThatIsStandardOutputGetsTheListAfterWhatItHeld) {
  const std::string log = dir.file("log");
  for (const std::string& list : {std::string("-"), log}) {
    SCOPED_TRACE(list);
    write_file(log, "Monday\n");
    const ProgramRun run =
        run_viruvu({"-y", "-l", list, "R", dir.path()}, "", {.output_file = log});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(read_file(log), "Monday\n" + kExported);
    EXPECT_TRUE(run.err.ends_with("There are    2 words in the dictionary.\n")) << run.err;
    std::filesystem::remove(log);
    expect_files_as_before();
  }
}

// The line that says what standard input is taken for when it tells nothing.
const std::string kTakenAsLex =
    "Taken as a PERSONAL.LEX: nothing in standard input tells another format; --format names "
    "one.\n";

struct ImportCase {
  std::string name;
  std::vector<std::string> options;  // before the option letter
  std::string input;
  std::vector<std::string> words;  // the dictionary's afterwards
};

TEST_F(StandardStreamsTest, AnImportReadsTheListFromStandardInput) {
  const std::string utf16 = "\xFF\xFEk\0i\0w\0i\0\r\0\n\0f\0i\0g\0\r\0\n\0"s;
  const ImportCase cases[] = {
      {"lex", {"-y", "-l", "-"}, "plum\r\nfig\r\n", {"fig", "plum"}},
      {"merged", {"-y", "-m", "--list=-"}, "plum\r\napple\r\n", {"apple", "pear", "plum"}},
      {"word, its charset told by its first bytes",
       {"-y", "-f", "word", "-l", "-"},
       utf16,
       {"fig", "kiwi"}},
      {"dry run", {"-n", "-l", "-"}, "plum\r\n", kOldWords},
#ifndef _WIN32
      {"/dev/stdin", {"-y", "-l", "/dev/stdin"}, "plum\r\nfig\r\n", {"fig", "plum"}},
#endif
  };
  for (const ImportCase& c : cases) {
    SCOPED_TRACE(c.name);
    write_file(dictionary_path(), model_dictionary(kOldWords));
    std::vector<std::string> arguments = c.options;
    arguments.insert(arguments.end(), {"W", dir.path()});
    const ProgramRun run = run_viruvu(arguments, c.input);
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(run.out.starts_with(
        c.name == "dry run" ? "Dry run: no file will be changed.\n" + kBanner : kBanner))
        << run.out;
    if (c.name == "lex") {
      EXPECT_TRUE(run.out.starts_with(kBanner + kTakenAsLex +
                                      "This program will replace your personal dictionary with "
                                      "the\ncontents of standard input.\n\n"))
          << run.out;
    }
    if (c.name == "merged") {
      EXPECT_TRUE(run.out.starts_with(kBanner + kTakenAsLex +
                                      "This program will add to your personal dictionary the "
                                      "words\nof standard input it lacks, and keep the rest.\n\n"))
          << run.out;
    }
    EXPECT_EQ(dictionary(), model_dictionary(c.words));
    EXPECT_EQ(word_list(), kOldList);
    EXPECT_FALSE(std::filesystem::exists("-"));
  }
}

// Standard input tells its format as a file's contents do, with a line that
// says which and why; --format wins.
TEST_F(StandardStreamsTest, StandardInputTellsItsFormatAsAFileDoes) {
  struct Case {
    std::string name;
    std::vector<std::string> options;  // before the option letter
    std::string input;
    std::string taken;  // the line before the question; none when --format gives the format
    std::vector<std::string> words;
  };
  const Case cases[] = {
      {"aspell's header",
       {"-y", "-l", "-"},
       "personal_ws-1.1 fr 2 utf-8\nplum\nfig\n",
       "Taken as aspell's list (fr), as the first line of standard input tells: personal_ws-1.1 "
       "fr 2 utf-8.\n",
       {"fig", "plum"}},
      {"LibreOffice's header",
       {"-y", "-l", "-"},
       "OOoUserDict1\nlang: fr\ntype: positive\n---\nplum\n",
       "Taken as LibreOffice's list, as the first line of standard input tells: OOoUserDict1.\n",
       {"plum"}},
      {"a UTF-16 byte-order mark",
       {"-y", "-l", "-"},
       "\xFF\xFEk\0i\0w\0i\0\r\0\n\0"s,
       "Taken as Word's list, as the UTF-16 byte-order mark of standard input tells.\n",
       {"kiwi"}},
      {"Chrome's checksum",
       {"-y", "-l", "-"},
       "fig\nplum\nchecksum_v1 = 4bcfa81c77179ae3d083fd65e15db446",
       "Taken as Chrome's list, as the last line of standard input, a checksum, tells.\n",
       {"fig", "plum"}},
      {"nothing", {"-y", "-l", "-"}, "plum\r\n", kTakenAsLex, {"plum"}},
      {"--format over the header",
       {"-y", "-f", "lex", "-l", "-"},
       "personal_ws-1.1 fr 1\nplum\n",
       "",
       {"1", "fr", "personal_ws-1.1", "plum"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write_file(dictionary_path(), model_dictionary(kOldWords));
    std::vector<std::string> arguments = c.options;
    arguments.insert(arguments.end(), {"W", dir.path()});
    const ProgramRun run = run_viruvu(arguments, c.input);
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_TRUE(run.out.starts_with(kBanner + c.taken + "This program will replace")) << run.out;
    EXPECT_EQ(dictionary(), model_dictionary(c.words));
  }
}

// An import from standard input that brings no word keeps a dictionary
// that holds words: the shell that could not open the file the input was
// meant to come from (`cat misspelt | viruvu -y -l - W dir`) leaves it
// empty. Replacing a dictionary without words, or making the first, loses
// nothing; a merge adds nothing; an empty file named with -l keeps the plain
// rule.
TEST_F(StandardStreamsTest, StandardInputThatHoldsNoWordKeepsTheDictionarysWords) {
  struct Case {
    std::string name;
    std::vector<std::string> options;  // before the option letter; {dir} stands for the directory
    std::string input;
    std::optional<std::vector<std::string>> before;  // QN.D02's words; none: no QN.D02
    int status;
    std::string line;    // the last of standard output
    std::string reason;  // standard error, after "viruvu: " and the dictionary's path
    std::optional<std::vector<std::string>> after;  // none: no QN.D02
    bool damaged = false;  // QN.D02 cut short in its first block, its words not counted
  };
  const std::string held_none = "Standard input held no word: the personal dictionary is kept.";
  const Case cases[] = {
      {"nothing",
       {"-y", "-l", "-"},
       "",
       kOldWords,
       1,
       held_none,
       "standard input held no word; the dictionary's 2 words are kept",
       kOldWords},
      {"white space only",
       {"-y", "-l", "-"},
       " \r\n\t\r\n",
       {{"apple"}},
       1,
       held_none,
       "standard input held no word; the dictionary's 1 word is kept",
       {{"apple"}}},
      {"aspell's header only",
       {"-y", "-l", "-"},
       "personal_ws-1.1 fr 0 utf-8\n",
       kOldWords,
       1,
       held_none,
       "standard input held no word; the dictionary's 2 words are kept",
       kOldWords},
      {"a dry run",
       {"-n", "-l", "-"},
       "",
       kOldWords,
       1,
       held_none,
       "standard input held no word; the dictionary's 2 words are kept",
       kOldWords},
      {"words the code page lacks",
       {"-y", "-c", "437", "-l", "-"},
       "\u0174ales \u0174ye\n",
       kOldWords,
       1,
       "No word of standard input arrived: the personal dictionary is kept.",
       "no word of standard input arrived (2 left out); the dictionary's 2 words are kept",
       kOldWords},
      {"a damaged dictionary",
       {"-y", "-l", "-"},
       "",
       kOldWords,
       1,
       held_none,
       "standard input held no word; the dictionary is kept as it was",
       kOldWords,
       true},
      {"no dictionary yet",
       {"-y", "-l", "-"},
       "",
       std::nullopt,
       0,
       "There are no words in the dictionary.",
       "",
       std::vector<std::string>{}},
      {"a dictionary without words",
       {"-y", "-l", "-"},
       "",
       std::vector<std::string>{},
       0,
       "There are no words in the dictionary.",
       "",
       std::vector<std::string>{}},
      {"a merge",
       {"-y", "-m", "-l", "-"},
       "",
       kOldWords,
       0,
       "0 words added, 0 already there.",
       "",
       kOldWords},
      {"an empty file named",
       {"-y", "-l", "{dir}/empty.txt"},
       "",
       kOldWords,
       0,
       "There are no words in the dictionary.",
       "",
       std::vector<std::string>{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(dictionary_path());
    std::string old_dictionary = c.before ? model_dictionary(*c.before) : "";
    if (c.damaged) old_dictionary.resize(700);
    if (c.before) write_file(dictionary_path(), old_dictionary);
    write_file(dir.file("empty.txt"), "");
    std::vector<std::string> arguments;
    for (const auto& option : c.options) {
      arguments.push_back(option == "{dir}/empty.txt" ? dir.file("empty.txt") : option);
    }
    arguments.insert(arguments.end(), {"W", dir.path()});
    const ProgramRun run = run_viruvu(arguments, c.input);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(last_line_of(run.out), c.line);
    EXPECT_EQ(run.err, c.reason.empty()
                           ? ""
                           : "viruvu: " + system_dictionary_path() + ": " + c.reason + "\n");
    if (c.damaged) {
      EXPECT_EQ(dictionary(), old_dictionary);
    } else if (c.after) {
      EXPECT_EQ(dictionary(), model_dictionary(*c.after));
    } else {
      EXPECT_FALSE(std::filesystem::exists(dictionary_path()));
    }
    EXPECT_EQ(word_list(), kOldList);
  }
}

struct RefusalCase {
  std::string name;
  std::vector<std::string> arguments;  // {dir} stands for the directory
  std::string line;                    // the last on the messages' stream
  std::string reason;                  // the last on standard error
};

TEST_F(StandardStreamsTest, WhatAStreamCannotDoIsRefusedWithItsReason) {
  const RefusalCase cases[] = {
      {"an import whose question standard input cannot answer",
       {"-l", "-", "W", "{dir}"},
       "Standard input holds the word list, so it cannot answer the question: give -y, or -n "
       "for a dry run.",
       "viruvu: standard input: it holds the word list, not the answer to the question; give -y "
       "or -n"},
      {"a merge onto standard output",
       {"-y", "-m", "-l", "-", "R", "{dir}"},
       "A merge adds to an old list, and standard output holds none: leave out --merge.",
       "viruvu: standard output: a merge adds to the list a file holds, and no file is named; "
       "leave out --merge"},
#ifndef _WIN32
      {"an export to standard input",
       {"-y", "-l", "/dev/stdin", "R", "{dir}"},
       "Can't create /dev/stdin",
       "viruvu: /dev/stdin: not a regular file"},
      {"an import from standard output",
       {"-y", "-l", "/dev/stdout", "W", "{dir}"},
       "Can't open /dev/stdout",
       "viruvu: /dev/stdout: not a regular file"},
#endif
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> arguments;
    for (const auto& argument : c.arguments) {
      arguments.push_back(argument == "{dir}" ? dir.path() : argument);
    }
    const ProgramRun run = run_viruvu(arguments, "plum\r\n");
    EXPECT_EQ(run.status, 1);
    const bool on_error = run.out.empty();  // the list would have been standard output
    EXPECT_EQ(last_line_of(on_error ? run.err.substr(0, run.err.rfind("viruvu: ")) : run.out),
              c.line);
    EXPECT_EQ(last_line_of(run.err), c.reason);
    EXPECT_EQ(run.raw_out.find("plum"), std::string::npos);
    expect_files_as_before();
  }
}

// An export to standard output when standard output is the dictionary
// (`>> QN.D02`) would write the list after the dictionary's bytes.
TEST_F(StandardStreamsTest, StandardOutputThatIsTheDictionaryIsRefused) {
  const ProgramRun run =
      run_viruvu({"-y", "-l", "-", "R", dir.path()}, "", {.output_file = dictionary_path()});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.err.ends_with(
      shown_dictionary_path() + " and standard output are the same file\nviruvu: " +
      system_dictionary_path() + ": one file cannot be read and replaced by the same run\n"))
      << run.err;
  expect_files_as_before();
}

struct OutputFailure {
  std::string name;
  Launch launch;
  std::string reason;
};

// The list that could not reach standard output whole is a failure, with
// its reason, and leaves every file as it was.
TEST_F(StandardStreamsTest, AListThatCannotReachStandardOutputFailsTheRun) {
  const OutputFailure cases[] = {
#ifdef _WIN32
      // (Wine's words; Windows itself says "The pipe is being closed.")
      {"a closed pipe", {.output = Launch::Output::closed_pipe}, "Pipe closed"},
#else
      {"a closed pipe", {.output = Launch::Output::closed_pipe}, "Broken pipe"},
      {"the full device", {.output = Launch::Output::full_device}, "No space left on device"},
      {"no standard output", {.closed = {1}}, "Bad file descriptor"},
#endif
  };
  for (const OutputFailure& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramRun run = run_viruvu({"-y", "-l", "-", "R", dir.path()}, "", c.launch);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.ends_with(
        "Error writing standard output\nviruvu: standard output: " + c.reason + "\n"))
        << run.err;
    expect_files_as_before();
  }
}

#ifndef _WIN32
// The copy of a list on its way is held in the system's temporary
// directory; one that cannot be held there whole says so, naming it.
TEST_F(StandardStreamsTest, ACopyThatCannotBeHeldSaysWhere) {
  const std::string big_list = lines_of(numbered_words(2000));  // 14,000 bytes
  write_file(dictionary_path(), model_dictionary(numbered_words(1000)));
  const std::string old_dictionary = dictionary();
  const Launch limited{.file_size_limit = 4096};
  const ProgramRun import = run_viruvu({"-y", "-l", "-", "W", dir.path()}, big_list, limited);
  EXPECT_EQ(import.status, 1);
  EXPECT_EQ(last_line_of(import.out), "Error reading standard input");
  EXPECT_EQ(import.err, "viruvu: standard input: its temporary copy in /tmp: File too large\n");
  const ProgramRun output = run_viruvu({"-y", "-l", "-", "R", dir.path()}, "", limited);
  EXPECT_EQ(output.status, 1);
  EXPECT_EQ(output.raw_out, "");
  EXPECT_TRUE(
      output.err.ends_with("Error writing standard output\nviruvu: standard output: its "
                           "temporary copy in /tmp: File too large\n"))
      << output.err;
  EXPECT_EQ(dictionary(), old_dictionary);
  EXPECT_EQ(word_list(), kOldList);
}

// The messages of a run whose list takes standard output are on standard
// error; when they cannot be written there the run fails, though its list
// arrived, as it fails when they cannot be written to standard output.
TEST_F(StandardStreamsTest, MessagesLostOnStandardErrorFailTheRun) {
  const ProgramRun run = run_viruvu({"-y", "-l", "-", "R", dir.path()}, "", {.closed = {2}});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.raw_out, kExported);
  EXPECT_EQ(run.err, "");
  expect_files_as_before();
}

// With no standard input at all, the list is not read as empty: an import
// of nothing would leave the dictionary without its words.
TEST_F(StandardStreamsTest, AClosedStandardInputIsNoEmptyList) {
  const ProgramRun run = run_viruvu({"-y", "-l", "-", "W", dir.path()}, "", {.closed = {0}});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(last_line_of(run.out), "Error reading standard input");
  EXPECT_EQ(run.err, "viruvu: standard input: Bad file descriptor\n");
  expect_files_as_before();
}
#endif

}  // namespace
}  // namespace viruvu::testing
