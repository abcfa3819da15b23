// --merge adds to a file instead of replacing its words, no word twice;
// --dry-run does everything but change a file; and every word that does not
// arrive as it was given is named.

#include "tests/e2e_fixture.h"

namespace viruvu::testing {
namespace {

using namespace std::string_literals;

// End-to-end checks that run the program on a real directory and compare its output, exit status
// and the exact bytes of the two files it works on, QN.D02 (the dictionary) and PERSONAL.LEX (the
// word list). Letter W imports the list into the dictionary, and R exports the dictionary to the
// list. Most tests are tables: each case writes its starting files, runs once through run_with,
// and compares everything the run left behind. Cases in a table share one directory, so a case
// must write the files it depends on. Some tests run W and then R on purpose, feeding the second
// run with the first one's result.
class MergeTest : public EndToEndTest {
 protected:
  // Takes the options by value because it appends to them, so a case's own vector stays unchanged.
  // The same directory is passed twice, which puts both files in one place where files() can list
  // them together.
  ProgramRun run_with(std::vector<std::string> options, const std::string& letter) {
    options.insert(options.end(), {"-y", letter, dir.path(), dir.path()});
    return run_viruvu(options);
  }
};

// In the counts, each list word is either added or already there, and a repeat within the list
// counts as already there. In "into a dictionary" the list has five words: Apple and fig are
// added, while pear and the second and third fig make 3 already there. Only fig is named as
// repeated, and only once, since pear merely matched the old dictionary. Case matters: Apple and
// apple are two words.
TEST_F(MergeTest, AnImportMergesTheListIntoTheDictionary) {
  struct Case {
    std::string name;
    std::optional<std::vector<std::string>> old;  // QN.D02's words; none: no QN.D02
    std::string list;
    // The expected words in byte order, capitals before small letters, without repeats. Even
    // repeats that the old dictionary already held are gone: pear, pear, plum with kiwi gives
    // three words.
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
    // Clears the dictionary the previous case left, so that a case without `old` really starts
    // with no QN.D02 wherever it stands in the table.
    std::filesystem::remove(dictionary_path());
    if (c.old) write_file(dictionary_path(), model_dictionary(*c.old));
    write_file(word_list_path(), c.list);
    const ProgramRun run = run_with({"-m"}, "W");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(after_start(run), c.out);
    EXPECT_EQ(dictionary(), model_dictionary(c.merged));
    // An exact set, so a temporary or backup file left behind by the run fails the test too.
    EXPECT_EQ(files(), (std::set<std::string>{"QN.D02", "PERSONAL.LEX"}));
  }
}

// A merge finds the list's words by their own bytes once it has met them:
// a word written composed or decomposed (NFD, as macOS writes it), again
// and again, or longer than the dictionary keeps, is the dictionary's word
// each time, both ways; one the code page lacks stays out.
TEST_F(MergeTest, AccentedWordsAreTheDictionarysComposedOrNotEveryTime) {
  // The literals are split after a hex escape when the next letter is itself a hex digit: "\xE1e"
  // would be read as one oversized escape. "na\x8Bve" needs no split, as v is not a hex digit.
  const std::string old = model_dictionary({"caf\x82",
                                            "stra\xE1"
                                            "e",
                                            "\x81"
                                            "ber",
                                            "Donaudampfschifffahrt"});
  const std::string list =
      "caf\u00E9\r\ncafe\u0301\r\n\u00FCber\r\nu\u0308ber\r\nstra\u00DFe\r\n"
      "na\u00EFve\r\nnai\u0308ve\r\nDonaudampfschifffahrtskapit\u00E4n\r\n"
      "Donaudampfschifffahrtskapita\u0308n\r\ncaf\u00E9\r\n\u0174ales\r\n";
  write_file(dictionary_path(), old);
  write_file(word_list_path(), list);
  const ProgramRun in = run_with({"-m", "-c", "850"}, "W");
  EXPECT_EQ(in.status, 0);
  EXPECT_EQ(after_start(in),
            "Repeated, kept once: nai\u0308ve\n"
            "Not in code page 850, left out: \u0174ales\n"
            "There are    5 words in the dictionary.\n"
            "1 word added, 9 already there, 1 left out.\n");
  EXPECT_EQ(dictionary(), model_dictionary({"caf\x82",
                                            "stra\xE1"
                                            "e",
                                            "\x81"
                                            "ber",
                                            "Donaudampfschifffahrt", "na\x8Bve"}));

  // Puts back the four-word dictionary, since the import has just added naïve to it. The export
  // must then find all four in the list, Donaudampfschifffahrt only through the longer words that
  // cut to it, and so leave the list byte for byte as it was.
  write_file(dictionary_path(), old);
  const ProgramRun out = run_with({"-m", "-c", "850"}, "R");
  EXPECT_EQ(out.status, 0);
  EXPECT_EQ(after_start(out),
            "There are    4 words in the dictionary.\n"
            "0 words added, 4 already there.\n");
  EXPECT_EQ(read_file(word_list_path()), list);
}

// The dictionary is cut off at 700 bytes. The run must fail with status 1 and leave those bytes
// exactly as they are, rather than rebuild the file from the words it could still read.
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

// The limit applies to the result, not to the list. In the first case the full 2919 words already
// include w0005, and new1 and new2 are new, the second new2 not counting again: 2919 + 2 = 2921.
// Without -m the old dictionary is replaced, so "old" does not count and the 2921 come from the
// list alone.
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
       "The dictionary would hold 2921 words; it holds at most 2919.\n"
       "Error writing personal dictionary = -1\n"},
      {{"-v"},
       model_dictionary({"old"}),
       lines_of(numbered_words(2921)),
       "The dictionary would hold 2921 words; it holds at most 2919.\n"
       "Error writing personal dictionary = -1\n"},
      // A plain run gives only its status line, no count.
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
    // A failed write must leave the previous dictionary whole, so the file is compared with its
    // old bytes and not just checked for existence.
    EXPECT_EQ(dictionary(), c.old);
    EXPECT_EQ(files(), (std::set<std::string>{"QN.D02", "PERSONAL.LEX"}));
  }
}

// New words go where the list's format still reads them: before ..LAYOUT or Ctrl-Z in
// PERSONAL.LEX, but after other dot lines such as ..page 2. What counts as already there also
// follows the format: Blorf/chat holds Blorf and qx=hy=phen holds qxhyphen, while *lundi forbids
// the word and so does not hold it, and lundi is added.
TEST_F(MergeTest, AnExportAddsTheMissingWordsAndKeepsTheListAsItWas) {
  struct Case {
    std::string name;
    std::vector<std::string> options;
    std::vector<std::string> dictionary;
    std::string list;
    std::string merged;
    std::string counts;  // the line after the count
  };
  // Headers that describe the contents must follow them: aspell's count goes from 2 to 3 when one
  // word is added, and Chrome's checksum is replaced and stays the last line, without a line end.
  // Words found after an old checksum line are kept and sorted in with the rest. The UTF-16
  // literals carry the s suffix because a plain literal would be cut at its first zero byte when
  // turned into a string.
  const Case cases[] = {
      {"PERSONAL.LEX, before its layout line",
       {},
       {"Paris", "apple", "apple"},
       "old\r\nParis\r\n..page 2\r\n..LAYOUT 000\r\nafter\r\n",
       "old\r\nParis\r\n..page 2\r\napple\r\n..LAYOUT 000\r\nafter\r\n",
       "1 word added, 1 already there, 1 repeated in the dictionary.\n"},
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
      {"Chrome's words after a checksum line, summed anew",
       {"-f", "chrome"},
       {"beta"},
       "Zeta\nchecksum_v1 = cfc2af4452126e3ac611207df50cc755\nalpha\n",
       "Zeta\nalpha\nbeta\nchecksum_v1 = b3964f066660f362694c154c207fed9c",
       "1 word added, 0 already there.\n"},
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
    // Only the end of the output is compared: the counts are its last line, and what comes before
    // them differs between formats.
    EXPECT_TRUE(run.out.ends_with(c.counts)) << run.out;
    EXPECT_EQ(word_list(), c.merged);
    EXPECT_EQ(files(), (std::set<std::string>{"QN.D02", "PERSONAL.LEX"}));
  }
}

// Where two long texts first differ, for a message that stays short.
std::string first_difference(const std::string& actual, const std::string& expected) {
  // The form with both end iterators stops at the shorter text. If one text is the beginning of
  // the other, the position equals the shorter size, and substr at exactly that position gives an
  // empty string instead of throwing.
  const auto mismatch =
      std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
  const auto at = static_cast<std::size_t>(mismatch.first - actual.begin());
  return "sizes " + std::to_string(actual.size()) + " and " + std::to_string(expected.size()) +
         ", first difference at " + std::to_string(at) + ": " +
         ::testing::PrintToString(actual.substr(at, 20)) + " for " +
         ::testing::PrintToString(expected.substr(at, 20));
}

// UTF-16LE for the Latin-1 `text`.
std::string utf16(std::string_view text) {
  std::string wide;
  // Latin-1 codes equal the first 256 Unicode code points, so each byte is the low half of its
  // unit and the high half is zero: 0xEF becomes EF 00. The braces matter: with parentheses the
  // string would be c copies of a zero byte.
  for (const char c : text) wide += std::string{c, '\0'};
  return wide;
}

// Vim's, Windows' and macOS's lists, both ways: the dictionary gains the
// list's words, and the list then gains the dictionary's, keeping every
// line it held as it was (Vim's directives, comments, flags and lines it
// does not understand; Windows' first line), in its own charset.
TEST_F(MergeTest, VimsWindowsAndMacOSsListsMergeBothWays) {
  struct Case {
    std::string format, list;
    std::vector<std::string> old, merged;
    std::string imported;  // after "Creating the personal dictionary..."
    std::string exported;  // the list, once the dictionary's words are added
    std::string counts;
  };
  const Case cases[] = {
      {"vim",
       "/encoding=latin1\n/regions=usca\n# mine\nteh/!\nParis/=\n/unknown\ncaf\xE9\nx/y\n",
       {"apple", "th\x82"},
       {"Paris", "apple", "caf\x82", "th\x82", "x"},
       "Marked as a bad word in the Vim list, skipped: teh\n"
       "Vim's flags taken out: Paris/=, kept Paris\n"
       "Vim's flags taken out: x/y, kept x\n"
       "There are    5 words in the dictionary.\n"
       "3 words added, 0 already there, 1 left out.\n",
       "/encoding=latin1\n/regions=usca\n# mine\nteh/!\nParis/=\n/unknown\ncaf\xE9\nx/y\napple\n"
       "th\xE9\n",
       "2 words added, 3 already there.\n"},
      {"windows",
       "\xFF\xFE" + utf16("#LID 1033\r\nchat\r\nna\xEFve\r\n"),
       {"apple"},
       {"apple", "chat", "na\x8Bve"},
       "There are    3 words in the dictionary.\n"
       "2 words added, 0 already there.\n",
       "\xFF\xFE" + utf16("#LID 1033\r\nchat\r\nna\xEFve\r\napple\r\n"),
       "1 word added, 2 already there.\n"},
      {"macos",
       "Zeta\nalpha",
       {"beta"},
       {"Zeta", "alpha", "beta"},
       "There are    3 words in the dictionary.\n"
       "2 words added, 0 already there.\n",
       "Zeta\nalpha\nbeta\n",
       "1 word added, 2 already there.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    write_file(dictionary_path(), model_dictionary(c.old));
    write_file(word_list_path(), c.list);
    const ProgramRun into = run_with({"-m", "-f", c.format}, "W");
    EXPECT_EQ(into.status, 0) << into.out;
    EXPECT_EQ(after_start(into), c.imported);
    EXPECT_EQ(dictionary(), model_dictionary(c.merged));
    // An import only reads the list, so its bytes must not have changed, not even its flags or its
    // missing last line end.
    EXPECT_EQ(word_list(), c.list);
    // Runs on the dictionary the import has just merged, without resetting it; the expected
    // counts, such as 3 already there for Vim, depend on that order.
    const ProgramRun back = run_with({"-m", "-f", c.format}, "R");
    EXPECT_EQ(back.status, 0) << back.out;
    EXPECT_TRUE(back.out.ends_with(c.counts)) << back.out;
    EXPECT_EQ(word_list(), c.exported);
  }
}

// A UTF-16 line end is a whole unit, not a byte 0x0A. U+010A is stored little-endian as 0A 01 and
// the Gujarati letter as 95 0A, so a check on single bytes would take either for a line feed and
// append apple straight after it. Each case expects a full line end first, then apple, both in the
// list's own byte order.
TEST_F(MergeTest, NoWordIsGluedToALastLineWithoutItsLineEnd) {
  struct Case {
    std::string name;
    std::string mark;
    std::string last;  // the last character, in the list's byte order
    std::string line_end, apple;
  };
  const Case cases[] = {
      {"U+010A", "\xFF\xFE", "\x0A\x01", utf16("\r\n"), utf16("apple\r\n")},
      {"U+040A", "\xFF\xFE", "\x0A\x04", utf16("\r\n"), utf16("apple\r\n")},
      {"U+4E0A", "\xFF\xFE", "\x0A\x4E", utf16("\r\n"), utf16("apple\r\n")},
      {"U+0A0A", "\xFF\xFE", "\x0A\x0A", utf16("\r\n"), utf16("apple\r\n")},
      {"a Gujarati letter", "\xFF\xFE", "\x95\x0A", utf16("\r\n"), utf16("apple\r\n")},
      {"big-endian, a Gujarati letter", "\xFE\xFF", "\x0A\x95", "\0\r\0\n"s,
       "\0a\0p\0p\0l\0e\0\r\0\n"s},
  };
  // Written once for the whole table, since an export does not change the dictionary.
  write_file(dictionary_path(), model_dictionary({"apple"}));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string list =
        c.mark + utf16("hello\r\n").substr(c.mark == "\xFE\xFF" ? 1 : 0) + c.last;
    // The big-endian text is spelled out byte by byte, because utf16 gives little-endian only.
    const std::string fixed = c.mark == "\xFE\xFF" ? "\0h\0e\0l\0l\0o\0\r\0\n"s : "";
    const std::string old = fixed.empty() ? list : c.mark + fixed + c.last;
    write_file(word_list_path(), old);
    const ProgramRun run = run_with({"-m", "-f", "word"}, "R");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(word_list(), old + c.line_end + c.apple);
  }
}

// The line is 65535 + 2 + 4464 = 70001 bytes long. Counted from its start, é takes bytes 65535 and
// 65536, one on each side of the 64 KiB mark, so reading in blocks of that size would split it.
// The line also lacks its line end, which the merge must supply in the format's own style before
// apple.
TEST_F(MergeTest, ALineOfAnyLengthIsCarriedOverWhole) {
  // A last line past 64 KiB, a two-byte character across that mark.
  const std::string long_line = std::string(65535, 'x') + "\u00E9" + std::string(4464, 'y');
  struct Case {
    std::vector<std::string> options;
    std::string line_end;
  };
  const Case cases[] = {
      {{"-c", "850"}, "\r\n"},       {{"-f", "hunspell"}, "\n"},
      {{"-f", "enchant"}, "\n"},     {{"-f", "firefox"}, "\n"},
      {{"-f", "word"}, "\r\n"},      {{"-f", "aspell", "--lang=fr"}, "\n"},
      {{"-f", "libreoffice"}, "\n"},
  };
  write_file(dictionary_path(), model_dictionary({"apple"}));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options[1]);
    // Relies on every case having its format, or code page, as the second option; "850" matches
    // neither name and so gets no header.
    const bool aspell = c.options[1] == "aspell", libreoffice = c.options[1] == "libreoffice";
    const std::string head = aspell        ? "personal_ws-1.1 fr 1 utf-8\n"
                             : libreoffice ? "OOoUserDict1\nlang: <none>\ntype: positive\n---\n"
                                           : "";
    // aspell's header counts the entries, so its 1 becomes 2 with apple; the other formats keep
    // their head as it was.
    const std::string counted_head = aspell ? "personal_ws-1.1 fr 2 utf-8\n" : head;
    write_file(word_list_path(), head + long_line);
    std::vector<std::string> options = c.options;
    options.push_back("-m");
    const ProgramRun run = run_with(options, "R");
    EXPECT_EQ(run.status, 0) << run.out;
    const std::string expected = counted_head + long_line + c.line_end + "apple" + c.line_end;
    // Compares with EXPECT_TRUE because EXPECT_EQ would print both texts of some 70,000 bytes on
    // failure; first_difference shows just 20 bytes of each.
    EXPECT_TRUE(word_list() == expected) << first_difference(word_list(), expected);
  }
}

// Chrome's list is rewritten in sorted order, so a line it cannot use has to be carried through
// the sort and not dropped. The 70,000 q's are reported by their line number and stay between
// apple and r, but the checksum line still ends the file.
TEST_F(MergeTest, ChromesSortedRewriteKeepsALineItWouldNotTake) {
  const std::string long_line = std::string(70000, 'q');
  write_file(dictionary_path(), model_dictionary({"apple", "zoo"}));
  write_file(word_list_path(), "Zeta\n" + long_line + "\nr\n");
  const ProgramRun run = run_with({"-m", "-f", "chrome"}, "R");
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(after_start(run),
            "Longer than Chrome takes (99 bytes), kept as it was: line 2\n"
            "There are    2 words in the dictionary.\n"
            "2 words added, 0 already there.\n");
  const std::string merged = word_list();
  const std::string expected = "Zeta\napple\n" + long_line + "\nr\nzoo\n";
  // Splits the file after its last line feed: the words before it are compared exactly, the
  // checksum line only by its beginning. With no line feed at all, npos + 1 wraps to 0, the first
  // part is empty and the check fails.
  EXPECT_TRUE(merged.substr(0, merged.rfind('\n') + 1) == expected)
      << first_difference(merged, expected);
  EXPECT_TRUE(merged.substr(merged.rfind('\n') + 1).starts_with("checksum_v1 = "));
}

// The mark has to stay the first bytes of the file, appear once, and still decide the encoding of
// what follows. For aspell the new header comes after it. An entirely empty list for Word is
// treated as a new one and gets a mark of its own.
TEST_F(MergeTest, AListThatIsOnlyAByteOrderMarkKeepsItAtItsStart) {
  struct Case {
    std::vector<std::string> options;
    std::string list, merged;
  };
  const Case cases[] = {
      {{"-f", "word"}, "\xFF\xFE", "\xFF\xFE" + utf16("apple\r\n")},
      {{"-f", "word"}, "", "\xFF\xFE" + utf16("apple\r\n")},  // an empty list: a new one
      {{"-f", "enchant"},
       "\xEF\xBB\xBF",
       "\xEF\xBB\xBF"
       "apple\n"},
      {{},
       "\xEF\xBB\xBF",
       "\xEF\xBB\xBF"
       "apple\r\n"},
      {{"-f", "aspell", "--lang=fr"},
       "\xEF\xBB\xBF",
       "\xEF\xBB\xBF"
       "personal_ws-1.1 fr 1 utf-8\napple\n"},
  };
  write_file(dictionary_path(), model_dictionary({"apple"}));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.merged);
    write_file(word_list_path(), c.list);
    std::vector<std::string> options = c.options;
    options.push_back("-m");
    const ProgramRun run = run_with(options, "R");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(word_list(), c.merged);
  }
}

// Without a byte order mark, Word's list is read as Windows-1252, which has no dotless ı. The word
// is left out and named instead of being written with a substitute letter, and the list keeps its
// charset. The 2 words in the dictionary are the 1 added and the 1 left out.
TEST_F(MergeTest, AWordTheListsCharsetLacksIsLeftOutAndNamed) {
  write_file(dictionary_path(), model_dictionary({"apple", "k\xD5z"}));  // kız in code page 850
  write_file(word_list_path(), "caf\xE9\r\n");                           // Windows-1252
  const ProgramRun run = run_with({"-m", "-f", "word"}, "R");
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(after_start(run),
            "Not in Windows-1252, left out: k\u0131z\n"
            "There are    2 words in the dictionary.\n"
            "1 word added, 0 already there, 1 left out.\n");
  EXPECT_EQ(word_list(), "caf\xE9\r\napple\r\n");
}

// aspell's Russian list in its own KOI8-R, as aspell writes it: "привет".
const std::string kRussianList = "personal_ws-1.1 ru 1 \n\xD0\xD2\xC9\xD7\xC5\xD4\n";

TEST_F(MergeTest, AspellsListKeepsItsLanguageAndCharsetBothWays) {
  // The dictionary in code page 866: "мир".
  write_file(dictionary_path(), model_dictionary({"\xAC\xA8\xE0"}));
  write_file(word_list_path(), kRussianList);
  // No --lang is given here: the list's header names ru, and its charset follows from that, while
  // -c 866 applies to the dictionary alone.
  const ProgramRun into = run_with({"-m", "-f", "aspell", "-c", "866"}, "W");
  EXPECT_EQ(into.status, 0) << into.out << into.err;
  EXPECT_TRUE(into.out.ends_with("1 word added, 0 already there.\n")) << into.out;
  // "мир", "привет" in code page 866.
  EXPECT_EQ(dictionary(), model_dictionary({"\xAC\xA8\xE0", "\xAF\xE0\xA8\xA2\xA5\xE2"}));

  // The dictionary now holds both words, so the one that came from the list is already there and
  // the header's count goes from 1 to 2.
  const ProgramRun back = run_with({"-m", "-f", "aspell", "-c", "866"}, "R");
  EXPECT_EQ(back.status, 0) << back.out << back.err;
  EXPECT_TRUE(back.out.ends_with("1 word added, 1 already there.\n")) << back.out;
  // The header counts both; "мир" in KOI8-R.
  EXPECT_EQ(word_list(), "personal_ws-1.1 ru 2 \n\xD0\xD2\xC9\xD7\xC5\xD4\n\xCD\xC9\xD2\n");
}

// Each refusal ends with status 1, a last line on standard output saying what failed, and the
// reason at the end of standard error. The list must keep its bytes in all three cases, including
// the empty one, which has no header to take a language from and must not be given one.
TEST_F(MergeTest, AnAspellListRefusesALanguageOrACharsetItDoesNotTake) {
  write_file(dictionary_path(), model_dictionary({"abc"}));
  struct Case {
    std::vector<std::string> options;
    std::string list, line, reason;
  };
  const Case cases[] = {
      {{"-m", "-f", "aspell", "--lang=de", "-c", "866"},
       kRussianList,
       shown_word_list_path() + " names its language, ru, not de",
       "a list keeps the language its header names; leave --lang out to merge"},
      {{"-m", "-f", "aspell"},
       "personal_ws-1.1 fr 1 x-unknown\nabc\n",
       "Error reading " + shown_word_list_path(),
       "its charset, x-unknown, is not known to this system"},
      {{"-m", "-f", "aspell"},
       "",
       "A list for aspell names its language: give it with --lang, for example --lang=fr",
       "aspell refuses a list whose header names no language"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    write_file(word_list_path(), c.list);
    const ProgramRun run = run_with(c.options, "R");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(last_line_of(run.out), c.line);
    EXPECT_TRUE(run.err.ends_with(c.reason + "\n")) << run.err;
    EXPECT_EQ(word_list(), c.list);
  }
}

// The header's type line decides. Added to a negative list, pear would become a word to avoid, so
// the run stops and changes nothing.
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

// The dictionary's size counts its entries as stored, repeats included, so the 3 words are
// accounted for as 2 added and 1 repeated.
TEST_F(MergeTest, AnExportWithoutAListWritesEachWordOnce) {
  write_file(dictionary_path(), model_dictionary({"apple", "pear", "pear"}));
  const ProgramRun run = run_with({"-m"}, "R");
  EXPECT_EQ(after_start(run),
            "There are    3 words in the dictionary.\n"
            "2 words added, 0 already there, 1 repeated in the dictionary.\n");
  EXPECT_EQ(word_list(), "apple\r\npear\r\n");
}

TEST_F(MergeTest, ADryRunChangesNoFile) {
  write_file(dictionary_path(), model_dictionary({"apple"}));
  write_file(word_list_path(), "pear\r\napple\r\n");
  // Each entry ends with its letter, since the two directories must follow it; the trace shows the
  // first option and that letter. run_with is not used here because its -y would answer the
  // question this test wants left unasked.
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
  // The counts are those of the merge that would have happened: apple is already there and pear is
  // added, giving 2 words, although the file still holds one.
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

// Each list holds a single word that cannot be kept whole, so the first line of output is the one
// that names it. Bytes that cannot be printed are shown as escapes such as \x01. When both losses
// apply, control characters go first: 25 q's and \x02 leave 25 bytes, which are then cut to 21.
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
       "Cut to 21 bytes: Donaudampfschifffahrtsgesellschaft, kept Donaudampfschifffahrt\n"},
      {"control characters",
       {"-v"},
       "ab\x01"
       "c\r\n",
       "Control characters dropped: ab\\x01c, kept abc\n"},
      {"both",
       {"-v"},
       std::string(25, 'q') + "\x02\r\n",
       "Control characters dropped and cut to 21 bytes: " + std::string(25, 'q') + "\\x02, kept " +
           std::string(21, 'q') + "\n"},
      {"nothing left", {"-v"}, "\x01\x02\r\n", "Control characters only, skipped: \\x01\\x02\n"},
      {"the dictionary's high marker",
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
    // Takes the first line with its line feed. If there is none, npos + 1 is 0 and the result is
    // empty, so the comparison fails instead of passing on a partial line.
    EXPECT_EQ(out.substr(0, out.find('\n') + 1), c.named);
  }
  write_file(dictionary_path(), model_dictionary({"R2D2", "ok"}));
  // Without -m the list is replaced, so nothing of the last case's list remains. The dictionary's
  // count still includes R2D2, while aspell's header counts just the 1 word written.
  const ProgramRun exported = run_with({"-f", "aspell", "--lang=fr"}, "R");
  EXPECT_EQ(after_start(exported),
            "Not a word to aspell (fr), left out: R2D2\n"
            "There are    2 words in the dictionary.\n");
  EXPECT_EQ(word_list(), "personal_ws-1.1 fr 1 utf-8\nok\n");
}

// The same kinds of loss as above, but with no option given. Of four list words, the long one is
// cut, the second loses its control character, and the last two are left out, which gives 2 words.
// The whole output is compared, so a single added notice would fail the test.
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
