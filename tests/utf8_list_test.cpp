// Word lists in UTF-8 for a dictionary in a DOS code page (--codepage), and
// byte-order marks.

#include <filesystem>
#include <fstream>

#include "tests/e2e_fixture.h"

namespace viruvu::testing {
namespace {

class Utf8ListTest : public EndToEndTest {
 protected:
  ProgramRun run_with(const std::string& code_page, const std::string& option) {
    ProgramRun result =
        run_viruvu({"--codepage=" + code_page, option, dir.path(), dir.path()}, "y\n");
    if (result.status == 0) {
      EXPECT_EQ(result.err, "");
    }
    return result;
  }

  std::string count_line(const ProgramRun& result) const {
    const auto start = result.out.rfind('\n', result.out.size() - 2);
    return result.out.substr(start + 1);
  }
};

TEST_F(Utf8ListTest, ExportWritesUtf8WithCrLf) {
  write_file(dictionary_path(), model_dictionary({"abc\x8As",
                                                  "stra\xE1"
                                                  "e",
                                                  "\x82t\x82", "na\x8Bve"}));
  const ProgramRun result = run_with("850", "R");
  EXPECT_EQ(result.status, 0) << result.out;
  // Dictionary order is the order of the code page's bytes.
  EXPECT_EQ(word_list(),
            "abc\xC3\xA8s\r\nna\xC3\xAFve\r\nstra\xC3\x9F"
            "e\r\n\xC3\xA9t\xC3\xA9\r\n");
}

TEST_F(Utf8ListTest, ImportStoresTheCodePagesBytes) {
  // A word cut at 21 bytes: 20 letters and an e acute, one byte in the
  // code page, so the cut never splits a character.
  const std::string long_word = std::string(20, 'a') + "\xC3\xA9" + "zzz";
  write_file(word_list_path(),
             "abc\xC3\xA8s\n\xC5\x93uvre\nstra\xC3\x9F"
             "e\r\n" +
                 long_word + "\n");
  const ProgramRun result = run_with("850", "W");
  EXPECT_EQ(result.out, kBanner + kImportPrompt + "Creating the personal dictionary...\n" +
                            "Not in code page 850, left out: \xC5\x93uvre\n" + "Cut to 21 bytes: " +
                            long_word + ", kept aaaaaaaaaaaaaaaaaaaa\xC3\xA9\n" +
                            "There are    3 words in the dictionary.\n");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(dictionary(), model_dictionary({"abc\x8As",
                                            "stra\xE1"
                                            "e",
                                            std::string(20, 'a') + "\x82"}));

  ASSERT_EQ(run_with("850", "R").status, 0);
  EXPECT_EQ(word_list(), std::string(20, 'a') +
                             "\xC3\xA9\r\nabc\xC3\xA8s\r\nstra\xC3\x9F"
                             "e\r\n");
}

// A control character, U+001B (the escape that begins a terminal's
// sequences) or U+009B (a sequence's start by itself), reaches no terminal
// as it is: in a word or in a path it is shown in hex.
TEST_F(Utf8ListTest, ControlCharactersInAWordOrAPathAreShownInHex) {
  write_file(word_list_path(), "caf\u009Be ab\x1B[2Jc w\r\n");
  const ProgramRun word = run_with("850", "W");
  EXPECT_EQ(after_start(word),
            "Not in code page 850, left out: caf\\x9Be\n"
            "Control characters dropped: ab\\x1B[2Jc, kept ab[2Jc\n"
            "There are    2 words in the dictionary.\n");
  EXPECT_EQ(word.status, 0);

  const std::string name = "a\x1B[2J\u009Bb.txt";
  const std::string shown = dir.file("a\\x1B[2J\\x9Bb.txt");
  const ProgramRun path =
      run_viruvu({"-y", "-f", "hunspell", "-l", dir.file(name), "W", dir.path()});
  EXPECT_EQ(path.status, 1);
  EXPECT_NE(path.out.find("contents of the file '" + shown + "'.\n"), std::string::npos)
      << path.out;
  EXPECT_EQ(last_line_of(path.out), "Can't open " + shown);
  EXPECT_TRUE(path.err.starts_with("viruvu: " + shown + ": ")) << path.err;
  EXPECT_EQ(path.out.find('\x1B'), std::string::npos);
  EXPECT_EQ(path.err.find('\x1B'), std::string::npos);
}

// UTF-8 from its first byte above ASCII on, then a code page's byte.
TEST_F(Utf8ListTest, TextThatIsNoUtf8ChangesNothing) {
  const std::string old = model_dictionary({"old"});
  write_file(dictionary_path(), old);
  write_file(word_list_path(), "\xC3\xA9t\xC3\xA9\ncaf\xE9\n");
  const ProgramRun result = run_with("437", "W");
  EXPECT_TRUE(result.out.ends_with("Error reading " + shown_word_list_path() + "\n")) << result.out;
  EXPECT_EQ(result.err, "viruvu: " + system_word_list_path() + ": line 2 is not UTF-8 text\n");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(dictionary(), old);
  EXPECT_EQ(files(), (std::set<std::string>{"QN.D02", "PERSONAL.LEX"}));
}

// An old DOS list, whose first byte above ASCII begins no UTF-8 character:
// its words whole in the code page given, split at the ASCII separators
// alone, where a plain import splits at 0x89-0x8D and 0xA0 as well.
TEST_F(Utf8ListTest, AListThatIsNoUtf8IsTakenInTheCodePageGiven) {
  write_file(word_list_path(), "tr\x8As caf\x82\r\n\xA0la\r\n\x1A");
  const ProgramRun result = run_with("850", "W");
  EXPECT_EQ(result.out, kBanner + kImportPrompt + "Creating the personal dictionary...\n" +
                            "Taken as text in code page 850, not UTF-8.\n" +
                            "There are    3 words in the dictionary.\n");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(dictionary(), model_dictionary({"caf\x82", "tr\x8As", "\xA0la"}));

  ASSERT_EQ(run_with("850", "R").status, 0);
  EXPECT_EQ(word_list(), "caf\xC3\xA9\r\ntr\xC3\xA8s\r\n\xC3\xA1la\r\n");

  // Merged into, such a list gets the words it lacks in its code page.
  write_file(word_list_path(), "tr\x8As\r\n");
  const ProgramRun merge = run_viruvu({"--codepage=850", "-y", "-m", "R", dir.path(), dir.path()});
  EXPECT_EQ(merge.status, 0) << merge.err;
  EXPECT_NE(merge.out.find("Taken as text in code page 850, not UTF-8.\n"), std::string::npos)
      << merge.out;
  EXPECT_EQ(word_list(), "tr\x8As\r\ncaf\x82\r\n\xA0la\r\n");
}

// Every byte a word can hold but the separators (0x21 to 0xFF; a word
// cannot begin with 0xFD or above), in words of up to 21 bytes.
std::vector<std::string> words_of_every_byte() {
  std::vector<std::string> words;
  std::string word;
  for (int byte = 0x21; byte <= 0xFF; ++byte) {
    if (word.empty() && byte >= 0xFD) word = "x";
    word += static_cast<char>(byte);
    if (word.size() == 21) words.push_back(std::exchange(word, {}));
  }
  words.push_back(word);
  return words;
}

TEST_F(Utf8ListTest, ExportThenImportGivesBackEveryByte) {
  for (const std::string code_page : {"437", "850"}) {
    const std::string before = model_dictionary(words_of_every_byte());
    write_file(dictionary_path(), before);
    ASSERT_EQ(run_with(code_page, "R").status, 0);
    ASSERT_EQ(run_with(code_page, "W").status, 0);
    EXPECT_EQ(dictionary(), before) << code_page;
  }
}

TEST_F(Utf8ListTest, WithoutACodePageTheBytesSeparateAsBefore) {
  write_file(word_list_path(), "abc\x8As \xC3\xA0");
  const ProgramRun plain = run_viruvu({"-y", "W", dir.path(), dir.path()});
  ASSERT_EQ(plain.status, 0);
  EXPECT_EQ(dictionary(), model_dictionary({"abc", "s", "\xC3"}));
  // Standard output holds the plain run's lines only; the split on standard error.
  EXPECT_EQ(after_start(plain), "There are    3 words in the dictionary.\n");
  EXPECT_EQ(plain.err, "viruvu: " + system_word_list_path() +
                           ": 2 words held bytes that a list of bytes takes as spaces, and were "
                           "split (0x89-0x8D, 0xA0); export and import with --codepage=850, or "
                           "the dictionary's own code page, to keep them whole\n");
}

// Zoë, abcès and naïve in code page 850, whose ë, è and ï are bytes a list
// of bytes takes as spaces.
const std::vector<std::string> kSplitByBytes = {"Zo\x89", "abc\x8As", "na\x8Bve", "ok"};

TEST_F(Utf8ListTest, ThePlainRoundTripSaysWhatItWouldLose) {
  const std::string note_of_export =
      "viruvu: " + system_dictionary_path() +
      ": 3 words of the dictionary hold bytes that a plain import reads as spaces (0x89-0x8D, "
      "0xA0); export and import with --codepage=850, or the dictionary's own code page, to keep "
      "them whole\n";
  write_file(dictionary_path(), model_dictionary(kSplitByBytes));
  const ProgramRun exported = run_viruvu({"-y", "R", dir.path(), dir.path()});
  EXPECT_EQ(exported.status, 0);
  EXPECT_EQ(after_start(exported), "There are    4 words in the dictionary.\n");
  EXPECT_EQ(exported.err, note_of_export);
  EXPECT_EQ(word_list(), "Zo\x89\r\nabc\x8As\r\nna\x8Bve\r\nok\r\n");

  const ProgramRun imported = run_viruvu({"-y", "-v", "W", dir.path(), dir.path()});
  EXPECT_EQ(imported.status, 0);
  EXPECT_EQ(after_start(imported),
            "Split at a byte a list of bytes takes as a space (0x89-0x8D, 0xA0): Zo\\x89\n"
            "Split at a byte a list of bytes takes as a space (0x89-0x8D, 0xA0): abc\\x8As\n"
            "Split at a byte a list of bytes takes as a space (0x89-0x8D, 0xA0): na\\x8Bve\n"
            "There are    6 words in the dictionary.\n");
  EXPECT_EQ(dictionary(), model_dictionary({"Zo", "abc", "na", "ok", "s", "ve"}));
  EXPECT_TRUE(imported.err.starts_with("viruvu: " + system_word_list_path() +
                                       ": 3 words held bytes that a list of bytes takes as spaces"))
      << imported.err;

  // With the code page the words go there and back whole.
  write_file(dictionary_path(), model_dictionary(kSplitByBytes));
  ASSERT_EQ(run_with("850", "R").status, 0);
  EXPECT_EQ(word_list(), "Zo\u00EB\r\nabc\u00E8s\r\nna\u00EFve\r\nok\r\n");
  ASSERT_EQ(run_with("850", "W").status, 0);
  EXPECT_EQ(dictionary(), model_dictionary(kSplitByBytes));
}

TEST_F(Utf8ListTest, APlainMergeHoldsAWordItsListHoldsOnALine) {
  write_file(dictionary_path(), model_dictionary(kSplitByBytes));
  write_file(word_list_path(), "Zo\x89\r\nabc\x8As\r\n");
  const ProgramRun merged = run_viruvu({"-y", "-m", "R", dir.path(), dir.path()});
  EXPECT_EQ(merged.status, 0);
  EXPECT_EQ(after_start(merged),
            "Split by a plain import, which takes 0x89-0x8D and 0xA0 as spaces: na\\x8Bve\n"
            "There are    4 words in the dictionary.\n"
            "2 words added, 2 already there.\n");
  EXPECT_EQ(word_list(), "Zo\x89\r\nabc\x8As\r\nna\x8Bve\r\nok\r\n");
  const ProgramRun again = run_viruvu({"-y", "-m", "R", dir.path(), dir.path()});
  EXPECT_TRUE(again.out.ends_with("0 words added, 4 already there.\n")) << again.out;
  EXPECT_EQ(word_list(), "Zo\x89\r\nabc\x8As\r\nna\x8Bve\r\nok\r\n");
}

TEST_F(Utf8ListTest, AUtf8MarkIsSkippedWithOrWithoutACodePage) {
  write_file(word_list_path(),
             "\xEF\xBB\xBF"
             "beta\nalpha\n");
  ASSERT_EQ(run("W").status, 0);
  EXPECT_EQ(dictionary(), model_dictionary({"alpha", "beta"}));
  ASSERT_EQ(run_with("850", "W").status, 0);
  EXPECT_EQ(dictionary(), model_dictionary({"alpha", "beta"}));
}

TEST_F(Utf8ListTest, Utf16And32ListsAreRefused) {
  using namespace std::string_literals;
  const std::pair<std::string, std::string> lists[] = {
      {"\xFF\xFE"
       "a\0b\0"s,
       "UTF-16"},
      {"\xFE\xFF\0a\0b"s, "UTF-16"},
      {"\xFF\xFE\0\0a\0\0\0"s, "UTF-32"},
      {"\0\0\xFE\xFF\0\0\0a"s, "UTF-32"},
      // Without a mark, as `cmd /u` writes: the first line shows it.
      {"c\0a\0f\0\xE9\0\r\0\n\0"s, "UTF-16"},
      {"\0c\0a\0f\0\xE9\0\r\0\n"s, "UTF-16"},
      {"c\0\0\0a\0\0\0"s, "UTF-32"},
  };
  const std::string old = model_dictionary({"twenty", "one", "words"});
  for (const auto& [bytes, encoding] : lists) {
    write_file(dictionary_path(), old);
    write_file(word_list_path(), bytes);
    for (const auto& result : {run("W"), run_with("850", "W")}) {
      EXPECT_TRUE(result.out.ends_with(shown_word_list_path() + " is " + encoding +
                                       " text; save it as UTF-8 or in the code page\n"))
          << result.out;
      EXPECT_EQ(result.status, 1);
    }
    EXPECT_EQ(dictionary(), old);
    EXPECT_EQ(files(), (std::set<std::string>{"QN.D02", "PERSONAL.LEX"}));
  }
}

// Debian's wfrench: real French words, many with accents.
constexpr const char* kFrenchWords = VIRUVU_FRENCH_WORDS;

TEST_F(Utf8ListTest, FrenchWordsWithAccentsGoThereAndBack) {
  std::ifstream french(kFrenchWords);
  if (!french) GTEST_SKIP() << kFrenchWords << " is missing (Debian package wfrench)";
  const auto cp850 = std::string("850");
  std::vector<std::string> words;
  for (std::string word; words.size() < 2919 && std::getline(french, word);) {
    const bool accented = word.find_first_of("\xC3") != std::string::npos;
    const bool fits = word.size() <= 21 && word.find("\xC5\x93") == std::string::npos;  // no oe
    if (accented && fits) words.push_back(word);
  }
  ASSERT_EQ(words.size(), 2919u);
  std::string list;
  for (const auto& word : words) list += word + "\n";
  write_file(word_list_path(), list);

  const ProgramRun imported = run_with(cp850, "W");
  EXPECT_EQ(count_line(imported), "There are 2919 words in the dictionary.\n") << imported.out;
  const ProgramRun exported = run_with(cp850, "R");
  EXPECT_EQ(count_line(exported), "There are 2919 words in the dictionary.\n");
  std::vector<std::string> back;
  std::istringstream lines(word_list());
  for (std::string line; std::getline(lines, line);)
    back.push_back(line.substr(0, line.size() - 1));
  std::sort(back.begin(), back.end());
  std::sort(words.begin(), words.end());
  EXPECT_EQ(back, words);
}

}  // namespace
}  // namespace viruvu::testing
