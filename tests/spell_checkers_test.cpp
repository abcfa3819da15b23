// The word lists of hunspell, aspell, Enchant and LibreOffice, with the real
// programs as the judges. An export of a dictionary of French and German
// words must give a list whose every word the program then accepts as
// correctly spelled, leaving out, and naming, the words the program would
// refuse or misread; a list the program wrote itself must come back into
// QN.D02 whole.
//
// The programs run with a scratch home and a UTF-8 locale (hunspell reads
// and writes its list in the locale's charset, aspell writes a file of its
// own in the home). The programs and their dictionaries are Debian's; a
// test whose program or dictionary is missing says so and skips.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>

#ifndef _WIN32
#include <sys/wait.h>
#endif

#include "tests/e2e_fixture.h"

namespace viruvu::testing {
namespace {

// A word as the lists hold it (UTF-8) and as the dictionary does (code page
// 850, the code page of the text formats when none is given).
struct TestWord {
  std::string text;
  std::string cp850;
};

const std::string kSoftHyphenWord = "Qx\u00ADtrennung";

// Made-up words, so that the programs know them only from the list, with
// the accented letters of French and German, and three characters that are
// no letters to aspell: dotless i, micro sign and soft hyphen (which
// LibreOffice drops from the words it checks).
const std::vector<TestWord> kMadeUp = {
    {"Quendr\u00E9lie", "Quendr\x82lie"},
    {"v\u00E9rubi\u00E8re", "v\x82rubi\x8Are"},
    {"br\u00FBloti\u00E8re", "br\x96loti\x8Are"},
    {"z\u00E9br\u00E2tre",
     "z\x82"
     "br\x83tre"},
    {"\u00E7\u00E0\u00EFlette", "\x87\x85\x8Blette"},
    {"\u00E9clabouss\u00FBre",
     "\x82"
     "clabouss\x96re"},
    {"h\u00EAtraieux", "h\x88traieux"},
    {"\u00EElotqxi\u00E8re", "\x8Clotqxi\x8Are"},
    {"\u00F4teli\u00E8re", "\x93teli\x8Are"},
    {"\u00FBbertine",
     "\x96"
     "bertine"},
    {"\u00CBlinor", "\xD3linor"},
    {"\u00CFsaure", "\xD8saure"},
    {"\u00C0rnaud", "\xB7rnaud"},
    {"\u00D9z\u00E8s", "\xEBz\x8As"},
    {"aujourd'qxhui", "aujourd'qxhui"},
    {"porte-qxmonnaie", "porte-qxmonnaie"},
    {"Qxstra\u00DFe",
     "Qxstra\xE1"
     "e"},
    {"M\u00FCllerqxhaus", "M\x81llerqxhaus"},
    {"\u00C4rgerqxnis", "\x8Ergerqxnis"},
    {"\u00D6fqxen",
     "\x99"
     "fqxen"},
    {"\u00DCbelqxkeit",
     "\x9A"
     "belqxkeit"},
    {"qxgr\u00FC\u00DFen",
     "qxgr\x81\xE1"
     "en"},
    {"S\u0131qxla", "S\xD5qxla"},
    {"\u00B5qxm", "\xE6qxm"},
    {kSoftHyphenWord, "Qx\xF0trennung"},
};
// Words that some program reads as something else: a digit (aspell), a
// leading "*" (hunspell: a word to forbid), "/" (hunspell: a word and the
// model of its affixes), a leading "#" (Enchant, LibreOffice: a comment) and
// "=" (LibreOffice: a hyphenation point).
const std::vector<TestWord> kOdd = {
    {"R2D2", "R2D2"}, {"*lundi", "*lundi"}, {"and/or", "and/or"}, {"#tag", "#tag"}, {"a=b", "a=b"},
};

std::vector<TestWord> all_words() {
  std::vector<TestWord> words = kMadeUp;
  words.insert(words.end(), kOdd.begin(), kOdd.end());
  return words;
}

// The words of `words` but those in `left_out`, as text or as the
// dictionary's bytes.
std::vector<std::string> texts_but(const std::vector<TestWord>& words,
                                   const std::set<std::string>& left_out = {}) {
  std::vector<std::string> texts;
  for (const auto& word : words) {
    if (!left_out.contains(word.text)) texts.push_back(word.text);
  }
  return texts;
}
std::vector<std::string> bytes_but(const std::vector<TestWord>& words,
                                   const std::set<std::string>& left_out = {}) {
  std::vector<std::string> bytes;
  for (const auto& word : words) {
    if (!left_out.contains(word.text)) bytes.push_back(word.cp850);
  }
  return bytes;
}

std::vector<std::string> lines_in(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}
std::vector<std::string> sorted(std::vector<std::string> lines) {
  std::sort(lines.begin(), lines.end());
  return lines;
}
// The lines of `lines` that `others` lacks.
std::vector<std::string> missing(const std::vector<std::string>& lines,
                                 const std::vector<std::string>& others) {
  std::vector<std::string> found;
  for (const auto& line : lines) {
    if (std::find(others.begin(), others.end(), line) == others.end()) found.push_back(line);
  }
  return found;
}
std::string text_of(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  return text;
}

// The lines of a run's output that name a word left out or skipped.
std::vector<std::string> named_words(const std::string& out) {
  std::vector<std::string> named;
  for (const auto& line : lines_in(out)) {
    if (line.find(", left out: ") != std::string::npos ||
        line.find(", skipped: ") != std::string::npos) {
      named.push_back(line);
    }
  }
  return named;
}

struct Shell {
  std::string out;
  int status = -1;  // -1 when it could not run or was killed
};

// Runs `command` with the POSIX shell, collecting its standard output.
Shell shell(const std::string& command) {
  Shell result;
#ifndef _WIN32
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    result.out.append(buffer, n);
  }
  const int status = ::pclose(pipe);
  if (status != -1 && WIFEXITED(status)) result.status = WEXITSTATUS(status);
#else
  (void)command;
#endif
  return result;
}
bool succeeds(const std::string& command) { return shell(command).status == 0; }

std::string in_quotes(const std::string& text) { return "'" + text + "'"; }

const std::string kPython = "/usr/bin/python3";  // Debian's, which has python3-uno
const std::string kScripts = VIRUVU_TEST_SCRIPTS;

class SpellCheckersTest : public EndToEndTest {
 protected:
  void SetUp() override {
#ifdef _WIN32
    GTEST_SKIP() << "the programs judge on Linux, where Debian has them";
#endif
    home = dir.file("home");
    std::filesystem::create_directory(utf8_path(home));
  }

  // The programs' environment, in front of a command: the scratch home, and
  // a UTF-8 locale.
  std::string env() const {
    return "HOME=" + in_quotes(home) + " XDG_CONFIG_HOME=" + in_quotes(home + "/.config") +
           " LC_ALL=C.UTF-8 ";
  }

  // A file of the scratch directory holding `lines`, quoted for the shell.
  std::string lines_file(const std::string& name, const std::vector<std::string>& lines) {
    write_file(dir.file(name), text_of(lines));
    return in_quotes(dir.file(name));
  }

  void write_dictionary(const std::vector<TestWord>& words) {
    write_file(dictionary_path(), model_dictionary(bytes_but(words)));
  }

  // Runs the program on the dictionary and the list `list`: `R` (export) or
  // `W` (import), with --format and what else `options` holds.
  ProgramRun convert(const std::string& option, const std::vector<std::string>& options,
                     const std::string& list) {
    std::vector<std::string> arguments = {"-y"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    arguments.insert(arguments.end(), {"-l", list, option, dir.path()});
    ProgramRun result = run_viruvu(arguments);
    EXPECT_EQ(result.status, 0) << result.out << result.err;
    EXPECT_EQ(result.err, "");
    return result;
  }

  // The words a list file holds: its lines after the `header` lines.
  std::vector<std::string> list_words(const std::string& list, std::size_t header = 0) const {
    auto lines = lines_in(read_file(list));
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(header));
    return sorted(lines);
  }

  std::string home;
};

// hunspell ------------------------------------------------------------------

bool has_hunspell() {
  return succeeds(
      "hunspell -D </dev/null 2>&1 | grep -q '/fr_FR$' && "
      "hunspell -D </dev/null 2>&1 | grep -q '/de_DE$'");
}
constexpr const char* kNoHunspell =
    "hunspell with its fr_FR and de_DE dictionaries is needed (Debian: hunspell, hunspell-fr, "
    "hunspell-de-de)";

TEST_F(SpellCheckersTest, HunspellAcceptsEveryExportedWord) {
  if (!has_hunspell()) GTEST_SKIP() << kNoHunspell;
  write_dictionary(all_words());
  const std::string list = dir.file("personal.dic");
  const ProgramRun run = convert("R", {"-f", "hunspell"}, list);
  EXPECT_EQ(named_words(run.out),
            (std::vector<std::string>{
                "Read by hunspell as a word to forbid, left out: *lundi",
                "Read by hunspell as a word and the model of its affixes, left out: and/or"}));
  EXPECT_EQ(list_words(list), sorted(texts_but(all_words(), {"*lundi", "and/or"})));

  // hunspell judges the words its dictionary cuts text into: letters and
  // the characters of its WORDCHARS. It cuts these, so never meets them
  // whole in a text, and is not asked about them.
  const std::map<std::string, std::set<std::string>> cut = {
      {"fr_FR", {"#tag", "a=b", kSoftHyphenWord}},
      {"de_DE", {"#tag", "a=b", kSoftHyphenWord, "R2D2", "aujourd'qxhui"}},
  };
  write_file(dir.file("empty.dic"), "");
  for (const auto& [dictionary, pieces] : cut) {
    SCOPED_TRACE(dictionary);
    std::set<std::string> unasked = pieces;
    unasked.insert({"*lundi", "and/or"});
    const auto asked = texts_but(all_words(), unasked);
    const std::string words = lines_file("words.txt", asked);
    const std::string check = env() + "hunspell -d " + dictionary + " -l -p ";
    EXPECT_EQ(shell(check + in_quotes(dir.file("empty.dic")) + " < " + words).out, text_of(asked))
        << "without the list, hunspell knows none of the words";
    EXPECT_EQ(shell(check + in_quotes(list) + " < " + words).out, "");
  }
}

TEST_F(SpellCheckersTest, HunspellsOwnListComesBackWhole) {
  if (!has_hunspell()) GTEST_SKIP() << kNoHunspell;
  // hunspell -a adds each "*word" and writes them at "#", appending to the
  // file when it exists (otherwise it would write to a file in the home).
  // "**lundi" forbids lundi, which it writes as "*lundi"; "*Qxblorf/chat"
  // gives Qxblorf the affixes of chat.
  std::vector<std::string> input;
  for (const auto& word : texts_but(all_words(), {"*lundi", "and/or"})) input.push_back("*" + word);
  input.insert(input.end(), {"**lundi", "*Qxblorf/chat", "#"});
  const std::string list = dir.file("own.dic");
  write_file(list, "");
  ASSERT_TRUE(succeeds(env() + "hunspell -a -d fr_FR -p " + in_quotes(list) + " < " +
                       lines_file("input.txt", input) + " > /dev/null"));
  // hunspell itself forbids lundi and knows Qxblorf with chat's endings.
  EXPECT_EQ(shell(env() + "hunspell -d fr_FR -l -p " + in_quotes(list) + " < " +
                  lines_file("words.txt", {"lundi", "Qxblorf", "Qxblorfs"}))
                .out,
            "lundi\n");

  const ProgramRun run = convert("W", {"-f", "hunspell"}, list);
  EXPECT_EQ(named_words(run.out),
            std::vector<std::string>{"Forbidden in the hunspell list, skipped: lundi"});
  auto words = bytes_but(all_words(), {"*lundi", "and/or"});
  words.push_back("Qxblorf");
  EXPECT_EQ(dictionary(), model_dictionary(words));
}

// aspell --------------------------------------------------------------------

bool has_aspell() {
  return succeeds(
      "aspell dump dicts 2>/dev/null | grep -qx fr && "
      "aspell dump dicts 2>/dev/null | grep -qx de");
}
constexpr const char* kNoAspell =
    "aspell with its fr and de dictionaries is needed (Debian: aspell, aspell-fr, aspell-de)";

// The test words aspell refuses in `language`: it takes letters of its
// charset (ISO-8859-1) and, in French, ' - . inside a word; German allows
// none of these three.
std::set<std::string> aspell_refuses(const std::string& language) {
  std::set<std::string> refused = {"R2D2", "*lundi",      "and/or",    "#tag",
                                   "a=b",  "S\u0131qxla", "\u00B5qxm", kSoftHyphenWord};
  if (language != "fr") refused.insert({"aujourd'qxhui", "porte-qxmonnaie"});
  return refused;
}

TEST_F(SpellCheckersTest, AspellAcceptsEveryExportedWord) {
  if (!has_aspell()) GTEST_SKIP() << kNoAspell;
  write_dictionary(all_words());
  const struct {
    std::string lang;
    std::string header;
    std::vector<std::string> named;  // in dictionary order
  } cases[] = {
      {"fr",
       "personal_ws-1.1 fr 22 utf-8",
       {"Not a word to aspell (fr), left out: #tag", "Not a word to aspell (fr), left out: *lundi",
        "Not a word to aspell (fr), left out: " + kSoftHyphenWord,
        "Not a word to aspell (fr), left out: R2D2",
        "Not a word to aspell (fr), left out: S\u0131qxla",
        "Not a word to aspell (fr), left out: a=b", "Not a word to aspell (fr), left out: and/or",
        "Not a word to aspell (fr), left out: \u00B5qxm"}},
      {"de_DE",
       "personal_ws-1.1 de 20 utf-8",
       {"Not a word to aspell (de), left out: #tag", "Not a word to aspell (de), left out: *lundi",
        "Not a word to aspell (de), left out: " + kSoftHyphenWord,
        "Not a word to aspell (de), left out: R2D2",
        "Not a word to aspell (de), left out: S\u0131qxla",
        "Not a word to aspell (de), left out: a=b", "Not a word to aspell (de), left out: and/or",
        "Not a word to aspell (de), left out: aujourd'qxhui",
        "Not a word to aspell (de), left out: porte-qxmonnaie",
        "Not a word to aspell (de), left out: \u00B5qxm"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lang);
    const std::string list = dir.file(c.lang + ".pws");
    const ProgramRun run = convert("R", {"-f", "aspell", "--lang=" + c.lang}, list);
    EXPECT_EQ(named_words(run.out), c.named);
    const auto exported = texts_but(all_words(), aspell_refuses(c.lang.substr(0, 2)));
    EXPECT_EQ(lines_in(read_file(list)).front(), c.header);
    EXPECT_EQ(list_words(list, 1), sorted(exported));

    // aspell refuses a whole list for one word it does not take, and says
    // why on standard error.
    const std::string words = lines_file("words.txt", exported);
    const std::string check = env() + "aspell --lang=" + c.lang;
    EXPECT_EQ(shell(check + " list < " + words).out, text_of(exported))
        << "without the list, aspell knows none of the words";
    const Shell judged =
        shell(check + " --personal=" + in_quotes(list) + " list < " + words + " 2>&1");
    EXPECT_EQ(judged.status, 0);
    EXPECT_EQ(judged.out, "");
  }
}

TEST_F(SpellCheckersTest, AspellsOwnListComesBackWhole) {
  if (!has_aspell()) GTEST_SKIP() << kNoAspell;
  // aspell -a adds each "*word" and writes the list at "#": in ISO-8859-1,
  // its language's charset, with an empty encoding field in the header.
  for (const std::string language : {"fr", "de"}) {
    SCOPED_TRACE(language);
    const auto taken = texts_but(all_words(), aspell_refuses(language));
    std::vector<std::string> input;
    for (const auto& word : taken) input.push_back("*" + word);
    input.push_back("#");
    const std::string list = dir.file(language + "-own.pws");
    const Shell added =
        shell(env() + "aspell -a --lang=" + language + " --personal=" + in_quotes(list) + " < " +
              lines_file("input.txt", input) + " 2>&1");
    ASSERT_EQ(added.status, 0);
    EXPECT_EQ(lines_in(added.out).size(), 1u) << "aspell takes every word: " << added.out;
    EXPECT_EQ(lines_in(read_file(list)).front(),
              "personal_ws-1.1 " + language + " " + std::to_string(taken.size()) + " ");

    convert("W", {"-f", "aspell"}, list);
    EXPECT_EQ(dictionary(), model_dictionary(bytes_but(all_words(), aspell_refuses(language))));
  }
}

// aspell's rule, character by character: every character of the code page
// alone, first, inside and last in a word, for French and German in code
// page 850 and Russian in 866. What the export writes, aspell loads and takes
// as words, and what it leaves out, aspell refuses too: the list aspell makes
// of all the words with its own "*word" (in its language's charset) holds
// exactly the words of the export.
TEST_F(SpellCheckersTest, AspellTakesExactlyTheCharactersTheExportWrites) {
  if (!has_aspell()) GTEST_SKIP() << kNoAspell;
  std::vector<std::string> words;
  for (int byte = 0x21; byte <= 0xFF; ++byte) {
    if (byte == 0x7F) continue;  // a control character in the code page
    const std::string c(1, static_cast<char>(byte));
    words.insert(words.end(), {"qx" + c, "qx" + c + "qx"});
    // The dictionary's high marker is made of 0xFD; no word begins there.
    if (byte < 0xFD) words.insert(words.end(), {c, c + "qx"});
  }
  write_file(dictionary_path(), model_dictionary(words));

  const struct {
    std::string language, code_page, charset;
  } cases[] = {{"fr", "850", "ISO-8859-1"}, {"de", "850", "ISO-8859-1"}, {"ru", "866", "KOI8-R"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    if (c.language == "ru" && !succeeds("aspell dump dicts 2>/dev/null | grep -qx ru")) {
      GTEST_SKIP() << "aspell's Russian dictionary is needed (Debian: aspell-ru)";
    }
    const std::string list = dir.file(c.language + ".pws");
    const ProgramRun run =
        convert("R", {"-f", "aspell", "--lang=" + c.language, "-c", c.code_page}, list);
    const auto exported = list_words(list, 1);
    std::vector<std::string> all = exported;
    const std::string prefix = "Not a word to aspell (" + c.language + "), left out: ";
    for (const auto& line : named_words(run.out)) {
      ASSERT_TRUE(line.starts_with(prefix)) << line;
      all.push_back(line.substr(prefix.size()));
    }
    ASSERT_EQ(all.size(), words.size()) << "every word written or named";

    std::vector<std::string> input;
    for (const auto& word : all) input.push_back("*" + word);
    input.push_back("#");
    const std::string own = dir.file(c.language + "-own.pws");
    ASSERT_TRUE(succeeds(env() + "aspell -a --encoding=utf-8 --lang=" + c.language +
                         " --personal=" + in_quotes(own) + " < " + lines_file("input.txt", input) +
                         " > /dev/null 2>&1"));
    const std::string own_utf8 = dir.file(c.language + "-own.txt");
    ASSERT_TRUE(succeeds("iconv -f " + c.charset + " -t UTF-8 " + in_quotes(own) + " > " +
                         in_quotes(own_utf8)));
    const auto own_words = list_words(own_utf8, 1);
    EXPECT_EQ(missing(own_words, exported), std::vector<std::string>{})
        << "aspell takes them, the export leaves them out";
    EXPECT_EQ(missing(exported, own_words), std::vector<std::string>{})
        << "the export writes them, aspell refuses them";

    const Shell judged = shell(env() + "aspell --encoding=utf-8 --lang=" + c.language +
                               " --personal=" + in_quotes(list) + " list < " +
                               lines_file("words.txt", exported) + " 2>&1");
    EXPECT_EQ(judged.status, 0);
    EXPECT_EQ(judged.out, "") << "aspell loads the list and takes every word";
  }
}

// Enchant -------------------------------------------------------------------

std::string enchant_judge() {
  return kPython + " " + in_quotes(kScripts + "/enchant_judge.py") + " ";
}

bool has_enchant(const std::string& scratch) {
  return succeeds("command -v enchant-2 >/dev/null") &&
         succeeds(enchant_judge() + in_quotes(scratch) + " fr_FR </dev/null") &&
         succeeds(enchant_judge() + in_quotes(scratch) + " de_DE </dev/null");
}
constexpr const char* kNoEnchant =
    "enchant-2 with hunspell's fr_FR and de_DE dictionaries, and /usr/bin/python3 to ask its "
    "library, are needed (Debian: enchant-2, hunspell-fr, hunspell-de-de, python3)";

TEST_F(SpellCheckersTest, EnchantAcceptsEveryExportedWord) {
  const std::string config = dir.file("enchant");
  std::filesystem::create_directory(utf8_path(config));
  const std::string none = dir.file("none");
  std::filesystem::create_directory(utf8_path(none));
  if (!has_enchant(none)) GTEST_SKIP() << kNoEnchant;
  write_dictionary(all_words());
  // Enchant keeps one personal list for each dictionary, TAG.dic.
  const std::string list = config + "/fr_FR.dic";
  const ProgramRun run = convert("R", {"-f", "enchant"}, list);
  EXPECT_EQ(named_words(run.out),
            std::vector<std::string>{"Read by Enchant as a comment, left out: #tag"});
  const auto exported = texts_but(all_words(), {"#tag"});
  EXPECT_EQ(list_words(list), sorted(exported));
  std::filesystem::copy_file(utf8_path(list), utf8_path(config + "/de_DE.dic"));

  std::vector<std::string> unknown, known;
  for (const auto& word : exported) {
    unknown.push_back("BAD\t" + word);
    known.push_back("OK\t" + word);
  }
  const std::string words = lines_file("words.txt", exported);
  for (const std::string tag : {"fr_FR", "de_DE"}) {
    SCOPED_TRACE(tag);
    EXPECT_EQ(shell(env() + enchant_judge() + in_quotes(none) + " " + tag + " < " + words).out,
              text_of(unknown));
    EXPECT_EQ(shell(env() + enchant_judge() + in_quotes(config) + " " + tag + " < " + words).out,
              text_of(known));
  }
}

TEST_F(SpellCheckersTest, EnchantsOwnListComesBackWhole) {
  const std::string config = dir.file("enchant");
  std::filesystem::create_directory(utf8_path(config));
  if (!has_enchant(config)) GTEST_SKIP() << kNoEnchant;
  // enchant-2 -a adds each "*word" to the list of its dictionary at once.
  // It writes "#tag" as it is, and then reads it as a comment.
  std::vector<std::string> input;
  for (const auto& word : texts_but(all_words())) input.push_back("*" + word);
  ASSERT_TRUE(succeeds(env() + "ENCHANT_CONFIG_DIR=" + in_quotes(config) +
                       " enchant-2 -a -d fr_FR < " + lines_file("input.txt", input) +
                       " > /dev/null"));
  const std::string list = config + "/fr_FR.dic";
  std::vector<std::string> verdicts;
  for (const auto& word : texts_but(all_words())) {
    verdicts.push_back((word == "#tag" ? "BAD\t" : "OK\t") + word);
  }
  EXPECT_EQ(shell(env() + enchant_judge() + in_quotes(config) + " fr_FR < " +
                  lines_file("words.txt", texts_but(all_words())))
                .out,
            text_of(verdicts));

  convert("W", {"-f", "enchant"}, list);
  EXPECT_EQ(dictionary(), model_dictionary(bytes_but(all_words(), {"#tag"})));
}

// LibreOffice ---------------------------------------------------------------

std::string libreoffice_judge() {
  return kPython + " " + in_quotes(kScripts + "/libreoffice_judge.py") + " ";
}

bool has_libreoffice() {
  return succeeds("command -v soffice >/dev/null && " + kPython + " -c 'import uno' 2>/dev/null");
}
constexpr const char* kNoLibreOffice =
    "LibreOffice and its Python bridge are needed (Debian: libreoffice-core-nogui, python3-uno)";

class LibreOfficeTest : public SpellCheckersTest {
 protected:
  void SetUp() override {
    SpellCheckersTest::SetUp();
    if (IsSkipped()) return;
    if (!has_libreoffice()) GTEST_SKIP() << kNoLibreOffice;
    profile = dir.file("profile");
    wordbook = profile + "/user/wordbook";
    std::filesystem::create_directories(utf8_path(wordbook));
  }

  // The lines of the judge's answer that begin with `kind`, without it.
  static std::vector<std::string> answers(const std::string& out, const std::string& kind) {
    std::vector<std::string> found;
    for (const auto& line : lines_in(out)) {
      if (line.starts_with(kind + "\t")) found.push_back(line.substr(kind.size() + 1));
    }
    return found;
  }

  std::string profile, wordbook;
};

TEST_F(LibreOfficeTest, LibreOfficeAcceptsEveryExportedWord) {
  write_dictionary(all_words());
  // standard.dic, for all languages, is the list LibreOffice adds words to;
  // a second list holds its language in the header.
  const ProgramRun run = convert("R", {"-f", "libreoffice"}, wordbook + "/standard.dic");
  const std::vector<std::string> named = {
      "Read by LibreOffice as a comment, left out: #tag",
      "Never matched by LibreOffice, which ignores soft hyphens, left out: " + kSoftHyphenWord,
      "Read by LibreOffice as a word with its own marks, left out: a=b"};
  EXPECT_EQ(named_words(run.out), named);
  EXPECT_EQ(
      named_words(convert("R", {"-f", "libreoffice", "--lang=fr_FR"}, wordbook + "/qn-fr.dic").out),
      named);
  const std::set<std::string> left_out = {"#tag", kSoftHyphenWord, "a=b"};
  const auto exported = texts_but(all_words(), left_out);

  const Shell judged = shell(env() + libreoffice_judge() + in_quotes(profile) + " check " +
                             lines_file("words.txt", texts_but(all_words())));
  ASSERT_EQ(judged.status, 0) << judged.out;
  const auto languages = answers(judged.out, "language");
  for (const std::string tag : {"fr-FR", "de-DE"}) {
    if (std::find(languages.begin(), languages.end(), tag) == languages.end()) {
      GTEST_SKIP() << "LibreOffice has no spelling dictionary for " << tag
                   << " (Debian: hunspell-fr, hunspell-de-de)";
    }
  }
  EXPECT_EQ(
      answers(judged.out, "list"),
      (std::vector<std::string>{"qn-fr.dic\tfr-FR\tpositive", "standard.dic\t<none>\tpositive"}));
  for (const std::string name : {"qn-fr.dic", "standard.dic"}) {
    std::vector<std::string> held;
    for (const auto& entry : answers(judged.out, "entry")) {
      if (entry.starts_with(name + "\t")) held.push_back(entry.substr(name.size() + 1));
    }
    EXPECT_EQ(sorted(held), sorted(exported)) << name;
  }

  // Each word as French (1036) and German (1031) text: unknown without the
  // list (but R2D2: LibreOffice does not check words with digits), and
  // correct with it; the words left out stay unknown.
  std::vector<std::string> expected;
  for (const auto& word : texts_but(all_words())) {
    const std::string before = word == "R2D2" ? "OK" : "BAD";
    const std::string after = left_out.contains(word) ? "BAD" : "OK";
    for (const std::string langid : {"1036", "1031"}) {
      expected.push_back(langid + "\t" + before + "\t" + after + "\t" + word);
    }
  }
  EXPECT_EQ(answers(judged.out, "check"), expected);
}

TEST_F(LibreOfficeTest, LibreOfficesOwnListComesBackWhole) {
  // XDictionary.add and store, as LibreOffice adds a word. It would write
  // "#tag" and "a=b" too, and then read them as a comment and as "ab"; "="
  // marks a hyphenation point, which it ignores when it matches the word.
  auto words = texts_but(all_words(), {"#tag", "a=b"});
  words.push_back("Qxsil=ben=trennung");
  const Shell written = shell(env() + libreoffice_judge() + in_quotes(profile) +
                              " write own.dic de-DE " + lines_file("words.txt", words));
  ASSERT_EQ(written.status, 0) << written.out;
  EXPECT_EQ(written.out, "") << "LibreOffice takes every word";
  const std::string list = wordbook + "/own.dic";
  auto lines = lines_in(read_file(list));
  lines.resize(std::min<std::size_t>(lines.size(), 4));
  EXPECT_EQ(lines,
            (std::vector<std::string>{"OOoUserDict1", "lang: de-DE", "type: positive", "---"}));

  const ProgramRun run = convert("W", {"-f", "libreoffice"}, list);
  EXPECT_EQ(named_words(run.out), std::vector<std::string>{});
  auto stored = bytes_but(all_words(), {"#tag", "a=b"});
  stored.push_back("Qxsilbentrennung");
  EXPECT_EQ(dictionary(), model_dictionary(stored));
}

}  // namespace
}  // namespace viruvu::testing
