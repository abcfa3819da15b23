// --merge adds to a file instead of replacing its words, no word twice;
// --dry-run does everything but change a file; and every word that does not
// arrive as it was given is named.

#include "tests/e2e_fixture.h"

namespace viruvu::testing {
namespace {

using namespace std::string_literals;

class MergeTest : public EndToEndTest {
 protected:
  ProgramRun run_with(std::vector<std::string> options, const std::string& letter) {
    options.insert(options.end(), {"-y", letter, dir.path(), dir.path()});
    return run_viruvu(options);
  }

  // The lines of standard output after "Creating ..." or "Reading ...".
  static std::string after_start(const ProgramRun& run) {
    const auto start = run.out.find("the personal dictionary...\n");
    return start == std::string::npos ? run.out : run.out.substr(start + 27);
  }
};

TEST_F(MergeTest, AnImportMergesTheListIntoTheDictionary) {
  struct Case {
    std::string name;
    std::optional<std::vector<std::string>> old;  // QN.D02's words; none: no QN.D02
    std::string list;
    std::vector<std::string> merged;
    std::string out;  // after "Creating the personal dictionary..."
  };
  const Case cases[] = {
      {"into no dictionary",
       std::nullopt,
       "pear\r\napple pear\r\n",
       {"apple", "pear"},
       "Repeated, kept once: pear\n"
       "There are    2 words in the dictionary.\n"
       "2 words added, 1 already there.\n"},
      {"into a dictionary",
       std::vector<std::string>{"apple", "pear"},
       "pear\r\nfig\r\nfig\r\nApple\r\nfig\r\n",
       {"Apple", "apple", "fig", "pear"},
       "Repeated, kept once: fig\n"
       "There are    4 words in the dictionary.\n"
       "2 words added, 3 already there.\n"},
      {"the dictionary's own repeats",
       std::vector<std::string>{"pear", "pear", "plum"},
       "plum\r\nkiwi\r\n",
       {"kiwi", "pear", "plum"},
       "Repeated, kept once: pear\n"
       "There are    3 words in the dictionary.\n"
       "1 word added, 1 already there.\n"},
      {"repeats cut to the same 21 bytes",
       std::vector<std::string>{std::string(21, 'a')},
       std::string(25, 'a') + "\r\n",
       {std::string(21, 'a')},
       "There is 1 word in the dictionary.\n"
       "0 words added, 1 already there.\n"},
      {"an empty list",
       std::vector<std::string>{"apple"},
       "",
       {"apple"},
       "There is 1 word in the dictionary.\n"
       "0 words added, 0 already there.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(dictionary_path());
    if (c.old) write_file(dictionary_path(), model_dictionary(*c.old));
    write_file(word_list_path(), c.list);
    const ProgramRun run = run_with({"-m"}, "W");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(after_start(run), c.out);
    EXPECT_EQ(dictionary(), model_dictionary(c.merged));
    EXPECT_EQ(files(), (std::set<std::string>{"QN.D02", "PERSONAL.LEX"}));
  }
}

TEST_F(MergeTest, AnImportNeverMergesIntoADamagedDictionary) {
  const std::string damaged = model_dictionary({"apple", "pear"}).substr(0, 700);
  write_file(dictionary_path(), damaged);
  write_file(word_list_path(), "fig\r\n");
  const ProgramRun run = run_with({"-m"}, "W");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(last_line_of(run.out), "The personal dictionary is damaged: no merge builds on it.");
  EXPECT_EQ(dictionary(), damaged);
  EXPECT_EQ(files(), (std::set<std::string>{"QN.D02", "PERSONAL.LEX"}));
}

TEST_F(MergeTest, MoreWordsThanADictionaryHoldsAreCountedBeforeTheError) {
  const auto words = numbered_words(2919);
  const std::string full = model_dictionary(words);
  struct Case {
    std::vector<std::string> options;
    std::string old;
    std::string list;
    std::string out;
  };
  const Case cases[] = {
      {{"-m"},
       full,
       "w0005\r\nnew1\r\nnew2\r\nnew2\r\n",
       "The dictionary would hold 2922 words; it holds at most 2919.\n"
       "Error writing personal dictionary = -1\n"},
      {{"-v"},
       model_dictionary({"old"}),
       lines_of(numbered_words(2921)),
       "The dictionary would hold 2921 words; it holds at most 2919.\n"
       "Error writing personal dictionary = -1\n"},
      // A plain run says what it has always said.
      {{},
       model_dictionary({"old"}),
       lines_of(numbered_words(2921)),
       "Error writing personal dictionary = -1\n"},
  };
  for (const auto& c : cases) {
    write_file(dictionary_path(), c.old);
    write_file(word_list_path(), c.list);
    const ProgramRun run = run_with(c.options, "W");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(after_start(run), c.out);
    EXPECT_EQ(dictionary(), c.old);
    EXPECT_EQ(files(), (std::set<std::string>{"QN.D02", "PERSONAL.LEX"}));
  }
}

TEST_F(MergeTest, AnExportAddsTheMissingWordsAndKeepsTheListAsItWas) {
  struct Case {
    std::string name;
    std::vector<std::string> options;
    std::vector<std::string> dictionary;
    std::string list;
    std::string merged;
    std::string counts;  // the line after the count
  };
  const Case cases[] = {
      {"PERSONAL.LEX, before its layout line",
       {},
       {"Paris", "apple", "apple"},
       "old\r\nParis\r\n..page 2\r\n..LAYOUT 000\r\nafter\r\n",
       "old\r\nParis\r\n..page 2\r\napple\r\n..LAYOUT 000\r\nafter\r\n",
       "1 word added, 1 already there.\n"},
      {"PERSONAL.LEX, before its Ctrl-Z",
       {},
       {"Paris", "apple"},
       "x y\r\n\x1A tail",
       "x y\r\nParis\r\napple\r\n\x1A tail",
       "2 words added, 0 already there.\n"},
      {"PERSONAL.LEX without a last line end",
       {},
       {"apple"},
       "x",
       "x\r\napple\r\n",
       "1 word added, 0 already there.\n"},
      {"hunspell's syntax",
       {"-f", "hunspell"},
       {"Blorf", "Paris", "apple", "lundi"},
       "*lundi\nBlorf/chat\nParis\n",
       "*lundi\nBlorf/chat\nParis\napple\nlundi\n",
       "2 words added, 2 already there.\n"},
      {"aspell's count, in its own Latin-1",
       {"-f", "aspell", "--lang=fr"},
       {"abc",
        "\x90"
        "cole",
        "z\x8A"
        "bre"},
       "personal_ws-1.1 fr 2 \nabc\n\xC9"
       "cole\n",
       "personal_ws-1.1 fr 3 \nabc\n\xC9"
       "cole\nz\xE8"
       "bre\n",
       "1 word added, 2 already there.\n"},
      {"an empty aspell list, which gets its header",
       {"-f", "aspell", "--lang=fr"},
       {"pear"},
       "",
       "personal_ws-1.1 fr 1 utf-8\npear\n",
       "1 word added, 0 already there.\n"},
      {"LibreOffice's header and comments",
       {"-f", "libreoffice"},
       {"apple", "qxhyphen"},
       "OOoUserDict1\nlang: <none>\ntype: positive\n---\n# mine\nqx=hy=phen\n",
       "OOoUserDict1\nlang: <none>\ntype: positive\n---\n# mine\nqx=hy=phen\napple\n",
       "1 word added, 1 already there.\n"},
      {"Chrome's order and checksum",
       {"-f", "chrome"},
       {"Zeta", "beta",
        "\x82"
        "cole"},
       "Zeta\nalpha\nchecksum_v1 = cfc2af4452126e3ac611207df50cc755",
       "Zeta\nalpha\nbeta\n\u00E9cole\nchecksum_v1 = 7859ccdd3e1733bd00084ec3985f53c6",
       "2 words added, 1 already there.\n"},
      {"Word's UTF-16 and line ends",
       {"-f", "word"},
       {"caf\x82", "th\x82"},
       "\xFF\xFE"
       "c\0a\0f\0\xE9\0\r\0\n\0"s,
       "\xFF\xFE"
       "c\0a\0f\0\xE9\0\r\0\n\0t\0h\0\xE9\0\r\0\n\0"s,
       "1 word added, 1 already there.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    write_file(dictionary_path(), model_dictionary(c.dictionary));
    write_file(word_list_path(), c.list);
    std::vector<std::string> options = c.options;
    options.push_back("-m");
    const ProgramRun run = run_with(options, "R");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_TRUE(run.out.ends_with(c.counts)) << run.out;
    EXPECT_EQ(word_list(), c.merged);
    EXPECT_EQ(files(), (std::set<std::string>{"QN.D02", "PERSONAL.LEX"}));
  }
}

TEST_F(MergeTest, AnExportNeverMergesIntoAListOfWordsToAvoid) {
  write_file(dictionary_path(), model_dictionary({"pear"}));
  const std::string avoid = "OOoUserDict1\nlang: <none>\ntype: negative\n---\nqxbad==qxgood\n";
  write_file(word_list_path(), avoid);
  const ProgramRun run = run_with({"-m", "-f", "libreoffice"}, "R");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(last_line_of(run.out),
            shown_word_list_path() +
                " is a list of words to avoid (type: negative), not of words to accept");
  EXPECT_EQ(word_list(), avoid);
  EXPECT_EQ(files(), (std::set<std::string>{"QN.D02", "PERSONAL.LEX"}));
}

TEST_F(MergeTest, AnExportWithoutAListWritesEachWordOnce) {
  write_file(dictionary_path(), model_dictionary({"apple", "pear", "pear"}));
  const ProgramRun run = run_with({"-m"}, "R");
  EXPECT_EQ(after_start(run),
            "There are    3 words in the dictionary.\n"
            "2 words added, 0 already there.\n");
  EXPECT_EQ(word_list(), "apple\r\npear\r\n");
}

TEST_F(MergeTest, ADryRunChangesNoFile) {
  write_file(dictionary_path(), model_dictionary({"apple"}));
  write_file(word_list_path(), "pear\r\napple\r\n");
  for (const auto& options : std::vector<std::vector<std::string>>{
           {"-n", "W"}, {"-n", "-m", "W"}, {"--dry-run", "R"}, {"-n", "-m", "R"}}) {
    SCOPED_TRACE(options.front() + " " + options.back());
    std::vector<std::string> arguments = options;
    arguments.insert(arguments.end(), {dir.path(), dir.path()});
    const ProgramRun run = run_viruvu(arguments);  // no input: no question may be asked
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_TRUE(run.out.starts_with("Dry run: no file will be changed.\n" + kBanner)) << run.out;
    EXPECT_EQ(run.out.find("Is this what you want?"), std::string::npos);
    EXPECT_EQ(dictionary(), model_dictionary({"apple"}));
    EXPECT_EQ(word_list(), "pear\r\napple\r\n");
    EXPECT_EQ(files(), (std::set<std::string>{"QN.D02", "PERSONAL.LEX"}));
  }
  const ProgramRun merge = run_viruvu({"-n", "-m", "W", dir.path(), dir.path()});
  EXPECT_EQ(after_start(merge),
            "There are    2 words in the dictionary.\n"
            "1 word added, 1 already there.\n");
  // A dry run ends as the run would have.
  write_file(dictionary_path(), "damaged");
  const ProgramRun failing = run_viruvu({"-n", "R", dir.path(), dir.path()});
  EXPECT_EQ(failing.status, 1);
  EXPECT_EQ(last_line_of(failing.out), "Unexpected error reading personal dictionary.");
  EXPECT_EQ(word_list(), "pear\r\napple\r\n");
}

TEST_F(MergeTest, EachLossIsNamedWithItsReason) {
  struct Case {
    std::string name;
    std::vector<std::string> options;
    std::string list;
    std::string named;  // the line before the count
  };
  const Case cases[] = {
      {"cut",
       {"-v"},
       "Donaudampfschifffahrtsgesellschaft\r\n",
       "Cut to 21 bytes, kept: Donaudampfschifffahrt\n"},
      {"control characters",
       {"-v"},
       "ab\x01"
       "c\r\n",
       "Control characters dropped, kept: abc\n"},
      {"both",
       {"-v"},
       std::string(25, 'q') + "\x02\r\n",
       "Control characters dropped and cut to 21 bytes, kept: " + std::string(21, 'q') + "\n"},
      {"nothing left", {"-v"}, "\x01\x02\r\n", "Control characters only, skipped\n"},
      {"the dictionary's end marker",
       {"-v"},
       "\xFD"
       "abc\r\n",
       "Begins with a byte of 0xFD or above, left out: \\xFDabc\n"},
      {"not in the code page",
       {"-c", "850"},
       "\u0174ales\n",
       "Not in code page 850, left out: \u0174ales\n"},
      {"a forbidden word",
       {"-f", "hunspell"},
       "*lundi\n",
       "Forbidden in the hunspell list, skipped: lundi\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    write_file(word_list_path(), c.list);
    const std::string out = after_start(run_with(c.options, "W"));
    EXPECT_EQ(out.substr(0, out.find('\n') + 1), c.named);
  }
  write_file(dictionary_path(), model_dictionary({"R2D2", "ok"}));
  const ProgramRun exported = run_with({"-f", "aspell", "--lang=fr"}, "R");
  EXPECT_EQ(after_start(exported),
            "Not a word to aspell (fr), left out: R2D2\n"
            "There are    2 words in the dictionary.\n");
  EXPECT_EQ(word_list(), "personal_ws-1.1 fr 1 utf-8\nok\n");
}

TEST_F(MergeTest, APlainRunNamesNoLoss) {
  write_file(word_list_path(),
             "Donaudampfschifffahrtsgesellschaft\r\nab\x01"
             "c\r\n\x01\r\n\xFDx\r\n");
  const ProgramRun plain = run("W");
  EXPECT_EQ(plain.out, kBanner + kImportPrompt +
                           "Creating the personal dictionary...\n"
                           "There are    2 words in the dictionary.\n");
  EXPECT_EQ(dictionary(), model_dictionary({"Donaudampfschifffahrt", "abc"}));
}

}  // namespace
}  // namespace viruvu::testing
