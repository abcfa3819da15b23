#include <filesystem>

#include "tests/e2e_fixture.h"

namespace viruvu::testing {
namespace {

class ImportTest : public EndToEndTest {
 protected:
  // Imports a word list holding `text`; expects success.
  ProgramRun import(const std::string& text) {
    write_file(word_list_path(), text);
    ProgramRun result = run("W");
    EXPECT_EQ(result.status, 0) << result.out;
    EXPECT_EQ(files(), (std::set<std::string>{"QN.D02", "PERSONAL.LEX"})) << "no stray file";
    return result;
  }

  std::string created(const std::string& count_line) const {
    return kBanner + kImportPrompt + "Creating the personal dictionary...\n" + count_line;
  }
};

TEST_F(ImportTest, EmptyWordListGivesTheEmptyDictionary) {
  write_file(dictionary_path(), model_dictionary(numbered_words(100)));
  EXPECT_EQ(import("").out, created("There are no words in the dictionary.\n"));
  EXPECT_EQ(dictionary(), model_dictionary({}));
  EXPECT_EQ(dictionary().size(), 1018u);
}

TEST_F(ImportTest, WordsComeOutSortedWithRepeatsCounted) {
  const ProgramRun result =
      import("pear\r\napple Zebra\r\npear\r\n" + std::string(30, 'q') + "\r\n");
  EXPECT_EQ(result.out, created("There are    5 words in the dictionary.\n"));
  EXPECT_EQ(dictionary(),
            model_dictionary({"pear", "apple", "Zebra", "pear", std::string(30, 'q')}));
}

// No wide text: the NULs do not stand in every other byte. A plain import
// keeps its rule and its lines, and says on standard error that the list
// holds a byte no text holds; a run with any option refuses such a list
// and changes nothing.
TEST_F(ImportTest, ANulInAListOfBytesEndsAWord) {
  using namespace std::string_literals;
  const std::string list = "ab\r\ncd\0cd\r\nef\0\r\ngh\r\n"s;
  write_file(word_list_path(), list);
  const ProgramRun plain = run_viruvu({"W", dir.path(), dir.path()}, "y\n");
  EXPECT_EQ(plain.status, 0);
  EXPECT_EQ(plain.out, created("There are    4 words in the dictionary.\n"));
  EXPECT_EQ(plain.err, "viruvu: " + system_word_list_path() +
                           ": line 2 holds a NUL byte, which no text holds: it may be no word "
                           "list, and a run with options refuses it\n");
  const std::string imported = model_dictionary({"ab", "cd", "ef", "gh"});
  EXPECT_EQ(dictionary(), imported);

  for (const std::string option : {"-v", "--codepage=850", "--merge"}) {
    const ProgramRun refused = run_viruvu({option, "W", dir.path(), dir.path()}, "y\n");
    EXPECT_EQ(refused.status, 1) << option;
    EXPECT_TRUE(refused.out.ends_with("Error reading " + shown_word_list_path() + "\n"))
        << refused.out;
    EXPECT_EQ(refused.err, "viruvu: " + system_word_list_path() +
                               ": line 2 holds a NUL byte, which no text holds: it is no word "
                               "list\n")
        << option;
    EXPECT_EQ(dictionary(), imported) << option;
    EXPECT_EQ(files(), (std::set<std::string>{"QN.D02", "PERSONAL.LEX"})) << option;
  }
}

// A picture's start holds NULs past the Ctrl-Z that ends a list of bytes.
TEST_F(ImportTest, APictureIsRefusedByARunWithOptions) {
  using namespace std::string_literals;
  write_file(word_list_path(), "\x89PNG\r\n\x1A\n\0\0\0\rIHDR"s);
  const ProgramRun refused = run_viruvu({"-v", "W", dir.path(), dir.path()}, "y\n");
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "viruvu: " + system_word_list_path() +
                             ": line 3 holds a NUL byte, which no text holds: it is no word "
                             "list\n");
  EXPECT_EQ(files(), (std::set<std::string>{"PERSONAL.LEX"}));

  // A DOS list padded after its Ctrl-Z, as transfer programs leave it, is
  // text.
  write_file(word_list_path(), "pear\r\n\x1A\0\0\x1A\0"s);
  const ProgramRun padded = run_viruvu({"-v", "W", dir.path(), dir.path()}, "y\n");
  EXPECT_EQ(padded.status, 0) << padded.err;
  EXPECT_EQ(dictionary(), model_dictionary({"pear"}));
}

// A plain import of UTF-8 text beyond ASCII (Notepad's PERSONAL.LEX) stores
// its bytes, as it always has, and says that --codepage keeps the accents.
TEST_F(ImportTest, APlainImportOfUtf8TextSaysHowToKeepItsAccents) {
  write_file(word_list_path(), "caf\xC3\xA9\r\nna\xC3\xAFve\r\n");
  const ProgramRun plain = run_viruvu({"W", dir.path(), dir.path()}, "y\n");
  EXPECT_EQ(plain.status, 0);
  EXPECT_EQ(plain.out, created("There are    2 words in the dictionary.\n"));
  EXPECT_EQ(plain.err, "viruvu: " + system_word_list_path() +
                           ": the list is UTF-8 text with characters beyond ASCII, stored as "
                           "their UTF-8 bytes; import with --codepage=850, or the dictionary's "
                           "own code page, to keep its accents\n");
  EXPECT_EQ(dictionary(), model_dictionary({"caf\xC3\xA9", "na\xC3\xAFve"}));

  write_file(word_list_path(), "caf\x82\r\n");  // a code page's byte: no UTF-8
  EXPECT_EQ(run("W").err, "");
}

TEST_F(ImportTest, BlockBoundariesAndTheIndex) {
  struct Case {
    int words;
    std::size_t size;
  };
  for (const Case& c : {Case{21, 1018}, Case{22, 1524}, Case{300, 512 + 506 * 14}}) {
    auto words = numbered_words(c.words);
    std::reverse(words.begin(), words.end());
    import(lines_of(words));
    EXPECT_EQ(dictionary(), model_dictionary(words)) << c.words;
    EXPECT_EQ(dictionary().size(), c.size);
  }
  // 300 words, 302 entries: 14 blocks indexed, the count 01 2E.
  EXPECT_EQ(dictionary().substr(510, 2), "\x01\x2E");
  EXPECT_EQ(dictionary().substr(4 * 13, 4), "w029");
  EXPECT_EQ(dictionary().substr(4 * 14, 4), "\xFE\xFE\xFE\xFE");
}

TEST_F(ImportTest, LayoutLineEndsTheList) {
  import("..LAYOUT 000\r\napple\r\npear\r\n");
  EXPECT_EQ(dictionary(), model_dictionary({}));
  import("apple\r\n..page 2\r\n..LAYOUT 001\r\npear\r\n..LAYOUT 0001\r\nplum\r\n");
  EXPECT_EQ(dictionary(), model_dictionary({"apple", "2", "pear"}));
}

TEST_F(ImportTest, InvalidWordsAreSkippedAndNotCounted) {
  const ProgramRun result = import("apple \x01\x02 \xFDz \xFE \xFF pear\r\n");
  EXPECT_EQ(result.out, created("There are    2 words in the dictionary.\n"));
  EXPECT_EQ(dictionary(), model_dictionary({"apple", "pear"}));
}

TEST_F(ImportTest, ExportAfterImportGivesTheWordsBackSortedAndCut) {
  const std::string list = "plum\tapple\r\nZebra  " + std::string(25, 'k') + "\r\ncaf\xE9 apple";
  import(list);
  ASSERT_EQ(run("R").status, 0);
  EXPECT_EQ(word_list(),
            lines_of({"Zebra", "apple", "apple", "caf\xE9", std::string(21, 'k'), "plum"}));
}

TEST_F(ImportTest, TooManyWordsLeaveTheOldDictionary) {
  const std::string old = model_dictionary({"old", "words"});
  write_file(dictionary_path(), old);
  write_file(word_list_path(), lines_of(numbered_words(2920)));
  const ProgramRun result = run("W");
  EXPECT_EQ(result.out, kBanner + kImportPrompt + "Creating the personal dictionary...\n" +
                            "Error writing personal dictionary = -1\n");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(dictionary(), old);
  EXPECT_EQ(files(), (std::set<std::string>{"QN.D02", "PERSONAL.LEX"}));
}

TEST_F(ImportTest, TheLargestDictionary) {
  import(lines_of(numbered_words(2919)));
  EXPECT_EQ(dictionary(), model_dictionary(numbered_words(2919)));
  EXPECT_EQ(dictionary().size(), 512u + 506u * 127u);
}

TEST_F(ImportTest, MissingWordListLeavesTheDictionary) {
  write_file(dictionary_path(), "old dictionary");
  const ProgramRun result = run("W");
  EXPECT_EQ(result.out, kBanner + kImportPrompt + "Can't open " + shown_word_list_path() + "\n");
  EXPECT_EQ(result.err, "viruvu: " + system_word_list_path() + ": " + kNoSuchFile + "\n");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(dictionary(), "old dictionary");
}

TEST_F(ImportTest, TheShippedExample) {
  const std::string examples = VIRUVU_EXAMPLES;
  const std::string example = read_file(examples + "/PERSONAL.LEX");
  const ProgramRun result = run_viruvu({"W", dir.path(), examples}, "y\n");
  EXPECT_EQ(result.out, created("There are   40 words in the dictionary.\n"));
  EXPECT_EQ(read_file(examples + "/PERSONAL.LEX"), example) << "the example is only read";

  ASSERT_EQ(run("R").status, 0);
  const std::string list = word_list();
  EXPECT_TRUE(list.starts_with("Aberystwyth\r\nBezier\r\nCMake\r\n"));
  EXPECT_NE(list.find("colour\r\ncolour\r\n"), std::string::npos) << "the repeat is kept";
  EXPECT_TRUE(list.ends_with("zeitgeist\r\nzither\r\n")) << "nothing after ..LAYOUT 000";
  EXPECT_EQ(list.find(".."), std::string::npos);
}

TEST_F(ImportTest, MissingDictionaryDirectory) {
  write_file(word_list_path(), "apple");
  const ProgramRun result = run_viruvu({"W", dir.file("missing"), dir.path()}, "y\n");
  EXPECT_EQ(result.out, kBanner + kImportPrompt + "Error creating personal dictionary = -2\n");
  EXPECT_EQ(result.status, 1);
}

}  // namespace
}  // namespace viruvu::testing
