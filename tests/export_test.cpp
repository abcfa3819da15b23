#include <filesystem>

#include "tests/e2e_fixture.h"

namespace viruvu::testing {
namespace {

class ExportTest : public EndToEndTest {
 protected:
  // The output of an export that listed its words and ended with `count_line`.
  std::string listed(const std::string& count_line) const {
    return kBanner + kExportPrompt + "Reading the personal dictionary...\n" + count_line;
  }
};

TEST_F(ExportTest, WritesEveryWordInDictionaryOrder) {
  struct Case {
    int words;
    std::string count_line;
  };
  const Case cases[] = {
      {0, "There are no words in the dictionary.\n"},
      {1, "There is 1 word in the dictionary.\n"},
      {2, "There are    2 words in the dictionary.\n"},
      {21, "There are   21 words in the dictionary.\n"},
      {22, "There are   22 words in the dictionary.\n"},
      {300, "There are  300 words in the dictionary.\n"},
      {2919, "There are 2919 words in the dictionary.\n"},
  };
  for (const auto& c : cases) {
    const auto words = numbered_words(c.words);
    write_file(dictionary_path(), model_dictionary(words));
    const ProgramRun result = run("R");
    EXPECT_EQ(result.out, listed(c.count_line));
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(word_list(), lines_of(words)) << c.words << " words";
  }
}

TEST_F(ExportTest, WritesTheWordsBytesAsTheyAre) {
  // Only an entry's first byte tells the high marker: 0xFD later in a word
  // is one of its bytes.
  const std::vector<std::string> words = {"Zebra", "apple",
                                          "a\xFD"
                                          "b",
                                          "caf\xE9", std::string(21, 'x')};
  write_file(dictionary_path(), model_dictionary(words));
  EXPECT_EQ(run("R").status, 0);
  EXPECT_EQ(word_list(),
            "Zebra\r\napple\r\na\xFD"
            "b\r\ncaf\xE9\r\n" +
                std::string(21, 'x') + "\r\n");
}

TEST_F(ExportTest, ReplacesALongerWordListWhole) {
  write_file(word_list_path(), std::string(100000, 'o'));
  write_file(dictionary_path(), model_dictionary({"pear"}));
  EXPECT_EQ(run("R").status, 0);
  EXPECT_EQ(word_list(), "pear\r\n");
}

TEST_F(ExportTest, MissingDictionaryLeavesTheWordListAlone) {
  write_file(word_list_path(), "keep me\r\n");
  const ProgramRun result = run("R");
  EXPECT_EQ(result.out, kBanner + kExportPrompt + "Can't open " + shown_dictionary_path() + "\n");
  EXPECT_EQ(result.err, "viruvu: " + system_dictionary_path() + ": " + kNoSuchFile + "\n");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(word_list(), "keep me\r\n");
}

TEST_F(ExportTest, DictionaryWithoutAnEndStopsAtTheLastEntryNumber) {
  // Entries are numbered in 16 bits: 32,767 entries of words and no high
  // marker, and the listing must still end.
  std::string bytes = model_dictionary({}).substr(0, 512 + 22);
  const std::string word = "a" + std::string(21, '\0');
  while (bytes.size() < 512 + 506u * 1425) bytes += word;
  write_file(dictionary_path(), bytes);
  const ProgramRun result = run("R");
  EXPECT_TRUE(result.out.ends_with("Unexpected error reading personal dictionary.\n"));
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(files(), std::set<std::string>{"QN.D02"}) << "no word list, not even a part";
}

TEST_F(ExportTest, SeparateDirectoriesForEachFile) {
  std::filesystem::create_directory(dir.file("wp"));
  std::filesystem::create_directory(dir.file("text"));
  write_file(dir.file("wp/QN.D02"), model_dictionary({"apple", "pear"}));
  const ProgramRun result = run_viruvu({"R", dir.file("wp"), dir.file("text")}, "y\n");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(read_file(dir.file("text/PERSONAL.LEX")), "apple\r\npear\r\n");
}

// A plain import skips a word that begins with ".." as a dot command, and
// "..LAYOUT" with the word after it, or ends the list there when that word
// begins with "000". The export writes such words all the same, and names
// them: the words of the plain import that follows are the others.
TEST_F(ExportTest, NamesTheWordsAPlainImportWouldNotReadBack) {
  struct Case {
    std::string name;
    std::vector<std::string> words;
    std::string named;
    std::vector<std::string> imported;
  };
  const Case cases[] = {
      {"a dot command, and the layout's word",
       {"..LAYOUT", "..note", "000x", "apple"},
       "Skipped by a plain import as a dot command: ..LAYOUT\n"
       "Skipped by a plain import with the \"..LAYOUT\" before it: ..note\n",
       {"000x", "apple"}},
      {"the layout's end",
       {"..LAYOUT", "000x", "apple"},
       "Skipped by a plain import as a dot command: ..LAYOUT\n"
       "Never reached by a plain import, which ends the list at \"..LAYOUT\" and \"000\": 000x\n"
       "Never reached by a plain import, which ends the list at \"..LAYOUT\" and \"000\": "
       "apple\n",
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    write_file(dictionary_path(), model_dictionary(c.words));
    const ProgramRun exported = run_viruvu({"-y", "-v", "R", dir.path(), dir.path()});
    EXPECT_EQ(exported.status, 0);
    EXPECT_EQ(after_start(exported), c.named + "There are    " + std::to_string(c.words.size()) +
                                         " words in the dictionary.\n");
    EXPECT_EQ(exported.err, "viruvu: " + system_dictionary_path() + ": " +
                                std::to_string(c.words.size() - c.imported.size()) +
                                " words of the dictionary would not come back from a plain "
                                "import, which takes a word that begins with \"..\" for a dot "
                                "command; export and import with --format=firefox, one word a "
                                "line, to keep them\n");
    EXPECT_EQ(word_list(), lines_of(c.words));

    ASSERT_EQ(run_viruvu({"-y", "W", dir.path(), dir.path()}).status, 0);
    EXPECT_EQ(dictionary(), model_dictionary(c.imported));

    // One word a line, every word goes there and back.
    write_file(dictionary_path(), model_dictionary(c.words));
    const std::string list = dir.file("words.txt");
    ASSERT_EQ(run_viruvu({"-y", "-f", "firefox", "-l", list, "R", dir.path()}).status, 0);
    ASSERT_EQ(run_viruvu({"-y", "-f", "firefox", "-l", list, "W", dir.path()}).status, 0);
    EXPECT_EQ(dictionary(), model_dictionary(c.words));
  }
}

// A merge leaves such words out of the list, named: "..LAYOUT" added before
// the list's own "..LAYOUT 000" would take that line's first word for its
// argument, and the import would then read the words after it; and a word
// never read back would be added again by every merge.
TEST_F(ExportTest, AMergeLeavesOutTheWordsAPlainImportReadsAsDotCommands) {
  write_file(dictionary_path(), model_dictionary({"..LAYOUT", "..note", "apple", "zither"}));
  const std::string old_list = "apple\r\n..LAYOUT 000\r\nnot a word\r\n";
  write_file(word_list_path(), old_list);
  for (const char* round : {"first", "second"}) {
    SCOPED_TRACE(round);
    const ProgramRun merged = run_viruvu({"-y", "-v", "-m", "R", dir.path(), dir.path()});
    EXPECT_EQ(merged.status, 0);
    EXPECT_EQ(after_start(merged),
              "Read by a plain import as a dot command, left out: ..LAYOUT\n"
              "Read by a plain import as a dot command, left out: ..note\n"
              "There are    4 words in the dictionary.\n" +
                  std::string(round == std::string("first")
                                  ? "1 word added, 1 already there, 2 left out.\n"
                                  : "0 words added, 2 already there, 2 left out.\n"));
    EXPECT_EQ(merged.err, "viruvu: " + system_dictionary_path() +
                              ": 2 words of the dictionary would not come back from a plain "
                              "import, which takes a word that begins with \"..\" for a dot "
                              "command, and were left out of the merge; export and import with "
                              "--format=firefox, one word a line, to keep them\n");
    EXPECT_EQ(word_list(), "apple\r\nzither\r\n..LAYOUT 000\r\nnot a word\r\n");
  }
  ASSERT_EQ(run_viruvu({"-y", "W", dir.path(), dir.path()}).status, 0);
  EXPECT_EQ(dictionary(), model_dictionary({"apple", "zither"}));
}

}  // namespace
}  // namespace viruvu::testing
