#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>

#include "tests/e2e_fixture.h"

namespace viruvu::testing {
namespace {

// The reason names what is missing: with --list, or for a check, only the
// dictionary's directory is needed.
TEST(CommandLine, TooFewArgumentsShowUsage) {
  const std::string both =
      "viruvu: the option letter and the directories of both files are needed\n";
  const std::string dictionary =
      "viruvu: the option letter and the directory of QN.D02 are needed\n";
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{}, both},
      {{"R"}, both},
      {{"R", "dir"}, both},
      {{"-l", "words.txt", "R"}, dictionary},
      {{"-l", "words.txt", "W", ""}, dictionary},
      {{"C"}, dictionary},
  };
  for (const auto& [arguments, reason] : cases) {
    SCOPED_TRACE(::testing::PrintToString(arguments));
    const ProgramRun run = run_viruvu(arguments);
    EXPECT_EQ(run.out, kBanner + kUsage);
    EXPECT_EQ(run.err, reason);
    EXPECT_EQ(run.status, 1);
  }
}

// Every run that works on files, or is refused, shows the banner once, at
// its start (a dry run's own line only before it), and exactly before its
// own first line; asking for help or the version shows no banner, so that
// scripts can read those as they are.
TEST(CommandLine, TheBannerComesOnceAtTheStartOfEveryRun) {
  TempDir dir;
  write_file(dir.file("PERSONAL.LEX"), "apple\r\n");
  const std::string banner =
      "Quendra Personal Dictionary Utility\n"
      "Release 1.0\n"
      "Copyright (c) 2026 the viruvu developers.\n"
      "Distributed under the MIT License.\n"
      "\n";
  struct Case {
    std::vector<std::string> arguments;
    std::string start;  // what the output begins with
    int banners;
  };
  const Case cases[] = {
      {{}, banner + "\nCorrect usage: VIRUVU option qnpath lexpath\n", 1},
      {{"X", dir.path(), dir.path()}, banner + "\nInvalid option entered.\n", 1},
      {{"-n", "W", dir.path(), dir.path()},
       "Dry run: no file will be changed.\n" + banner + "Creating the personal dictionary...\n",
       1},
      {{"-y", "W", dir.path(), dir.path()},
       banner + "This program will replace your personal dictionary with the\n",
       1},
      {{"--help"}, "\nCorrect usage: VIRUVU option qnpath lexpath\n", 0},
      {{"--version"}, "viruvu " VIRUVU_VERSION "\n", 0},
      {{"--formats"}, "{\"format\":\"lex\",", 0},
      {{"--identify", dir.file("PERSONAL.LEX")}, "{\"kind\":\"list\",\"format\":\"lex\",", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.empty() ? std::string("no arguments") : c.arguments.front());
    const ProgramRun run = run_viruvu(c.arguments);
    EXPECT_TRUE(run.out.starts_with(c.start)) << run.out;
    int banners = 0;
    for (auto at = run.out.find(banner); at != std::string::npos;
         at = run.out.find(banner, at + 1)) {
      ++banners;
    }
    EXPECT_EQ(banners, c.banners) << run.out;
  }
}

// --formats lists each format's record, for scripts (the completion, the
// page): one line of JSON a format, in the order --help names them.
const std::string kFormatsListed =
    R"({"format":"lex","program":"PERSONAL.LEX","new_list":"PERSONAL.LEX",)"
    R"("new_list_without_language":"PERSONAL.LEX","needs_language":false,"language_use":"",)"
    R"("language_example":"","places":[],"written_on_quit":false})"
    "\n"
    R"({"format":"hunspell","program":"hunspell","new_list":".hunspell_LANG",)"
    R"("new_list_without_language":".hunspell_default","needs_language":false,)"
    R"("language_use":"Names the list (.hunspell_fr_FR); leave it empty for hunspell's )"
    R"(default list.","language_example":"fr_FR","places":[{"system":"linux",)"
    R"("path":"~/.hunspell_LANG","note":""},{"system":"windows",)"
    R"("path":"%USERPROFILE%\\.hunspell_LANG","note":"where a port keeps it"},)"
    R"({"system":"macos","path":"~/.hunspell_LANG","note":""}],"written_on_quit":false})"
    "\n"
    R"({"format":"aspell","program":"aspell","new_list":".aspell.LANG.pws",)"
    R"("new_list_without_language":"","needs_language":true,)"
    R"("language_use":"Needed: aspell's list names its language (fr, de).",)"
    R"("language_example":"fr","places":[{"system":"linux","path":"~/.aspell.LANG.pws",)"
    R"("note":""},{"system":"windows","path":"%HOME%\\.aspell.LANG.pws",)"
    R"("note":"where a port keeps it"},{"system":"macos","path":"~/.aspell.LANG.pws",)"
    R"("note":""}],"written_on_quit":false})"
    "\n"
    R"({"format":"libreoffice","program":"LibreOffice","new_list":"standard.dic",)"
    R"("new_list_without_language":"standard.dic","needs_language":false,)"
    R"("language_use":"The language LibreOffice uses the list for (fr-FR); leave it empty for)"
    R"( all.","language_example":"fr-FR","places":[{"system":"linux",)"
    R"("path":"~/.config/libreoffice/4/user/wordbook/standard.dic","note":""},)"
    R"({"system":"windows","path":"%APPDATA%\\LibreOffice\\4\\user\\wordbook\\standard.dic",)"
    R"("note":""},{"system":"macos",)"
    R"("path":"~/Library/Application Support/LibreOffice/4/user/wordbook/standard.dic",)"
    R"("note":""}],"written_on_quit":false})"
    "\n"
    R"({"format":"word","program":"Word","new_list":"CUSTOM.DIC",)"
    R"("new_list_without_language":"CUSTOM.DIC","needs_language":false,"language_use":"",)"
    R"("language_example":"","places":[{"system":"windows",)"
    R"("path":"%APPDATA%\\Microsoft\\UProof\\CUSTOM.DIC",)"
    R"("note":"Word 365 keeps RoamingCustom.dic in the same folder"}],)"
    R"("written_on_quit":false})"
    "\n"
    R"({"format":"enchant","program":"Enchant","new_list":"LANG.dic",)"
    R"("new_list_without_language":"","needs_language":true,)"
    R"("language_use":"Needed: Enchant keeps one list for each language (fr_FR) and names it )"
    R"(so.","language_example":"fr_FR","places":[{"system":"linux",)"
    R"("path":"~/.config/enchant/LANG.dic","note":""},{"system":"windows",)"
    R"("path":"%LOCALAPPDATA%\\enchant\\LANG.dic","note":""}],"written_on_quit":false})"
    "\n"
    R"({"format":"firefox","program":"Firefox","new_list":"persdict.dat",)"
    R"("new_list_without_language":"persdict.dat","needs_language":false,"language_use":"",)"
    R"("language_example":"","places":[{"system":"linux",)"
    R"("path":"~/.mozilla/firefox/PROFILE/persdict.dat","note":""},{"system":"windows",)"
    R"("path":"%APPDATA%\\Mozilla\\Firefox\\Profiles\\PROFILE\\persdict.dat","note":""},)"
    R"({"system":"macos",)"
    R"("path":"~/Library/Application Support/Firefox/Profiles/PROFILE/persdict.dat",)"
    R"("note":""}],"written_on_quit":true})"
    "\n"
    R"({"format":"chrome","program":"Chrome","new_list":"Custom Dictionary.txt",)"
    R"("new_list_without_language":"Custom Dictionary.txt","needs_language":false,)"
    R"("language_use":"","language_example":"","places":[{"system":"linux",)"
    R"("path":"~/.config/google-chrome/Default/Custom Dictionary.txt",)"
    R"("note":"Chromium's: ~/.config/chromium/Default"},{"system":"windows",)"
    R"("path":"%LOCALAPPDATA%\\Google\\Chrome\\User Data\\Default\\Custom Dictionary.txt",)"
    R"("note":"Edge's: %LOCALAPPDATA%\\Microsoft\\Edge\\User Data\\Default"},)"
    R"({"system":"macos","path":"~/Library/Application Support/Google/Chrome/Default/Custom D)"
    R"(ictionary.txt","note":""}],"written_on_quit":true})"
    "\n"
    R"({"format":"vim","program":"Vim","new_list":"LANG.utf-8.add",)"
    R"("new_list_without_language":"","needs_language":true,)"
    R"("language_use":"Needed: Vim keeps one list for each language of its 'spelllang' (en, )"
    R"(fr), named so without the region.","language_example":"en","places":[{"system":"linux",)"
    R"("path":"~/.vim/spell/LANG.utf-8.add","note":"Neovim's: ~/.config/nvim/spell"},)"
    R"({"system":"windows","path":"%USERPROFILE%\\vimfiles\\spell\\LANG.utf-8.add",)"
    R"("note":""},{"system":"macos","path":"~/.vim/spell/LANG.utf-8.add","note":""}],)"
    R"("written_on_quit":false})"
    "\n"
    R"({"format":"windows","program":"Windows","new_list":"default.dic",)"
    R"("new_list_without_language":"","needs_language":true,)"
    R"("language_use":"Needed: Windows keeps one list for each language, in a folder named )"
    R"(for it (en-US), and names its number (1033) in the list.","language_example":"en-US",)"
    R"("places":[{"system":"windows",)"
    R"("path":"%APPDATA%\\Microsoft\\Spelling\\LANG\\default.dic","note":"also used by Edge"}],)"
    R"("written_on_quit":false})"
    "\n"
    R"({"format":"macos","program":"macOS","new_list":"LocalDictionary",)"
    R"("new_list_without_language":"LocalDictionary","needs_language":false,"language_use":"",)"
    R"("language_example":"","places":[{"system":"macos",)"
    R"("path":"~/Library/Spelling/LocalDictionary",)"
    R"("note":"log out and in again for the spelling service to read it"}],)"
    R"("written_on_quit":false})"
    "\n";

TEST(CommandLine, OptionsAndLetters) {
  TempDir dir;
  const std::string d = dir.path();
  const std::string invalid = kBanner + "\nInvalid option entered.\n" + kUsage;
  const std::string help = kUsage + kOptions;
  const std::string version = "viruvu " VIRUVU_VERSION "\n";
  struct Case {
    std::vector<std::string> arguments;
    std::string out;  // the whole output, or its start when it ends in "..."
    int status;
  };
  const Case cases[] = {
      {{"--help"}, help, 0},
      {{"-h"}, help, 0},
      {{"--help", "R", d, d}, help, 0},
      {{"-y", "--help"}, help, 0},
      {{"/?"}, help, 0},
      {{"/?", "R", d, d}, help, 0},
      {{"-y", "/?", d, d}, invalid, 1},  // only the first argument asks for help
      {{"--version"}, version, 0},
      {{"-V", "W", d, d}, version, 0},
      {{"x", d, d}, invalid, 1},
      {{"", d, d}, invalid, 1},
      {{"1", d, d}, invalid, 1},
      {{"-R", d, d}, invalid, 1},
      {{"--bogus", "R", d, d}, invalid, 1},
      {{"-c"}, invalid, 1},
      {{"--codepage=1252", "R", d, d},
       kBanner +
           "\nInvalid option entered.\n"
           "No code page '1252'. The code pages are 437, 850, 852, 860, 863, 865 and 866.\n" +
           kUsage,
       1},
      {{"--format=ms", "R", d, d},
       kBanner +
           "\nInvalid option entered.\n"
           "No format 'ms'. The formats are lex, hunspell, aspell, libreoffice, word, enchant, "
           "firefox, chrome, vim, windows, macos.\n" +
           kUsage,
       1},
      {{"--lang", "de x", "-f", "aspell", "R", d, d},
       kBanner +
           "\nInvalid option entered.\n"
           "No language 'de x'. A language is letters, then letters, digits, _ and -: fr, de_DE, "
           "pt-BR.\n" +
           kUsage,
       1},
      {{"--lang=_", "R", d, d}, kBanner + "\nInvalid option entered.\nNo language '_'...", 1},
      {{"-f", "Hunspell", "-n", "R", d, d},
       "Dry run: no file will be changed.\n" + kBanner + "Can't open ...",
       1},
      {{"-f"}, invalid, 1},
      {{"-l", "", "R", d}, invalid, 1},
      {{"--identify"}, invalid, 1},
      {{"--identify="}, invalid, 1},
      {{"--formats", "--help"}, help, 0},
      {{"--identify", d, "--formats"}, kFormatsListed, 0},
      {{"--formats", "R", d, d}, kFormatsListed, 0},
      {{"--", "--formats", d, d}, invalid, 1},
      {{"-l", d + "/list", "R", d, d},
       kBanner + "\nWith --list the word list's directory is not given.\n" + kUsage,
       1},
      {{"-l", d + "/list", "R"}, kBanner + kUsage, 1},
      {{"-f", "aspell", "-y", "R", d, d},
       kBanner + "A list for aspell names its language: give it with --lang, for example "
                 "--lang=fr\n",
       1},
      {{"--", "--help", d, d}, invalid, 1},  // after --, the option letter
      {{"--", "R", d, d}, kBanner + kExportPrompt, 0},
      {{"R", "--help", d}, kBanner + kExportPrompt, 0},  // after the letter, a directory
      {{"-y", "R", d, d},
       kBanner + kExportPrompt + "y\nCan't open " + shown_path(d, "QN.D02") + "\n",
       1},
      {{"--yes", "--", "W", d, d}, kBanner + kImportPrompt + "y\nCan't open ...", 1},
  };
  for (const auto& c : cases) {
    std::string shown;
    for (const auto& argument : c.arguments) shown += " '" + argument + "'";
    const ProgramRun run = run_viruvu(c.arguments, "n\n");
    if (c.out.ends_with("...")) {
      EXPECT_TRUE(run.out.starts_with(c.out.substr(0, c.out.size() - 3))) << shown << run.out;
    } else {
      EXPECT_EQ(run.out, c.out) << shown;
    }
    EXPECT_EQ(run.status, c.status) << shown;
    if (c.status == 0) {
      EXPECT_EQ(run.err, "") << shown;
    }
  }
}

// The options --help lists, read from its lines: each is taken, its short
// form as its long one, and a letter it lists for no option is refused.
TEST(CommandLine, TheProgramTakesTheOptionsItsHelpListsAndNoOther) {
  TempDir dir;
  const std::string d = dir.path();
  const std::map<std::string, std::string> kValues = {
      {"CP", "850"}, {"FORMAT", "hunspell"}, {"FILE", d + "/list"}, {"TAG", "fr"}};
  const std::string help = run_viruvu({"--help"}).out;
  const std::regex kEntry("\\n  (?:-([A-Za-z]), )?(--[a-z-]*)(?:=([A-Z]+))?");
  std::set<char> letters;
  int listed = 0;
  for (auto it = std::sregex_iterator(help.begin(), help.end(), kEntry);
       it != std::sregex_iterator(); ++it, ++listed) {
    const std::smatch& entry = *it;
    const std::string value = entry[3].matched ? "=" + kValues.at(entry[3]) : "";
    const bool list = entry[2] == "--list";
    std::vector<std::string> arguments = {"-n", entry[2].str() + value, "R", d};
    if (!list) arguments.push_back(d);
    SCOPED_TRACE(::testing::PrintToString(arguments));
    const ProgramRun run = run_viruvu(arguments);
    EXPECT_EQ(run.out.find("Invalid option entered."), std::string::npos) << run.out;
    if (!entry[1].matched) continue;
    letters.insert(entry[1].str()[0]);
    arguments[1] = "-" + entry[1].str();
    if (!value.empty()) arguments.insert(arguments.begin() + 2, kValues.at(entry[3]));
    const ProgramRun short_form = run_viruvu(arguments);
    EXPECT_EQ(short_form.out, run.out);
    EXPECT_EQ(short_form.status, run.status);
  }
  EXPECT_GE(listed, 14) << help;  // the entries are found
  for (char letter = 'A'; letter <= 'z'; ++letter) {
    if (!std::isalpha(static_cast<unsigned char>(letter)) || letters.contains(letter)) continue;
    const ProgramRun run = run_viruvu({std::string{'-', letter}, "R", d, d});
    EXPECT_NE(run.out.find("Invalid option entered."), std::string::npos) << letter;
    EXPECT_EQ(run.status, 1) << letter;
  }
}

TEST(CommandLine, YesImportsWithoutInput) {
  TempDir dir;
  write_file(dir.file("PERSONAL.LEX"), "pear\r\napple\r\n");
  const ProgramRun run = run_viruvu({"-y", "W", dir.path(), dir.path()});
  EXPECT_EQ(run.out, kBanner + kImportPrompt +
                         "y\nCreating the personal dictionary...\n"
                         "There are    2 words in the dictionary.\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(read_file(dir.file("QN.D02")), model_dictionary({"pear", "apple"}));
}

class DeclinedPrompt : public EndToEndTest {};
class Prompt : public EndToEndTest {};

TEST_F(DeclinedPrompt, LeavesBothFilesUntouched) {
  write_file(dictionary_path(), "dictionary bytes");
  write_file(word_list_path(), "word list bytes");
  const std::pair<std::string, std::string> options[] = {{"R", kExportPrompt},
                                                         {"W", kImportPrompt}};
  for (const auto& [option, prompt] : options) {
    for (const std::string answer : {"n\n", "\n", "", "N\n", "no\n", " y\n", "x"}) {
      const ProgramRun result = run(option, answer);
      EXPECT_EQ(result.out, kBanner + prompt) << option << " answered " << answer;
      EXPECT_EQ(result.status, 0);
    }
  }
  EXPECT_EQ(dictionary(), "dictionary bytes");
  EXPECT_EQ(word_list(), "word list bytes");
  EXPECT_EQ(files(), (std::set<std::string>{"QN.D02", "PERSONAL.LEX"}));
}

TEST_F(DeclinedPrompt, OnlyTheFirstCharacterOfTheOptionCounts) {
  for (const std::string option : {"r", "read", "Rx", "R"}) {
    EXPECT_EQ(run(option, "n\n").out, kBanner + kExportPrompt) << option;
  }
  for (const std::string option : {"w", "write", "W"}) {
    EXPECT_EQ(run(option, "n\n").out, kBanner + kImportPrompt) << option;
  }
}

TEST_F(DeclinedPrompt, FurtherArgumentsAreIgnored) {
  const ProgramRun result = run_viruvu({"R", dir.path(), dir.path(), "extra", "more"}, "n\n");
  EXPECT_EQ(result.out, kBanner + kExportPrompt);
  EXPECT_EQ(result.status, 0);
}

// A refusal of the program's own that no answer could change comes before
// the question: nobody is asked about a run that cannot go on. A plain
// run's own refusals (a file that cannot be opened) stay after it, as they
// always stood.
TEST_F(Prompt, ARefusalThatNeedsNoAnswerComesFirst) {
  struct Case {
    std::string name;
    std::function<void(const TempDir&)> setup;
    std::vector<std::string> options;  // before the option letter
    std::string letter;
    bool asked;
    std::string line;  // the last of standard output; {dict} and {lex} the two paths
  };
  const std::string two_words = model_dictionary({"apple", "pear"});
  const Case cases[] = {
      {"the list a hard link to the dictionary",
       [&](const TempDir& d) {
         write_file(d.file("QN.D02"), two_words);
         std::filesystem::create_hard_link(d.file("QN.D02"), d.file("PERSONAL.LEX"));
       },
       {},
       "W",
       false,
       "{dict} and {lex} are the same file"},
#ifndef _WIN32
      {"two names that match QN.D02",
       [&](const TempDir& d) {
         write_file(d.file("qn.d02"), two_words);
         write_file(d.file("Qn.D02"), two_words);
         write_file(d.file("PERSONAL.LEX"), "plum\r\n");
       },
       {},
       "R",
       false,
       "More than one file matches {dict}: " + shown_path(dir.path(), "Qn.D02") + " " +
           shown_path(dir.path(), "qn.d02")},
#endif
      {"a merge from a damaged dictionary",
       [&](const TempDir& d) { write_file(d.file("QN.D02"), two_words.substr(0, 700)); },
       {"-m"},
       "R",
       false,
       "The personal dictionary is damaged: no merge builds on it."},
      {"a plain export of no dictionary",
       [](const TempDir&) {},
       {},
       "R",
       true,
       "Can't open {dict}"},
      {"a merge from no dictionary", [](const TempDir&) {}, {"-m"}, "R", true, "Can't open {dict}"},
      {"a plain import of no list",
       [&](const TempDir& d) { write_file(d.file("QN.D02"), two_words); },
       {},
       "W",
       true,
       "Can't open {lex}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& name : files()) std::filesystem::remove(dir.file(name));
    c.setup(dir);
    const auto before = files();
    std::vector<std::string> arguments = c.options;
    arguments.insert(arguments.end(), {c.letter, dir.path(), dir.path()});
    const ProgramRun result = run_viruvu(arguments, "y\n");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out.find("Is this what you want? ") != std::string::npos, c.asked)
        << result.out;
    std::string line = c.line;
    for (const auto& [mark, path] :
         {std::pair<std::string, std::string>{"{dict}", shown_dictionary_path()},
          {"{lex}", shown_word_list_path()}}) {
      if (const auto at = line.find(mark); at != std::string::npos)
        line.replace(at, mark.size(), path);
    }
    EXPECT_EQ(last_line_of(result.out), line);
    EXPECT_EQ(files(), before);
  }
}

TEST_F(Prompt, ShowsBeforeTheAnswerIsRead) {
  write_file(dictionary_path(), model_dictionary({"pear"}));
  Program program({"R", dir.path(), dir.path()});
  ASSERT_TRUE(program.wait_for_output(kExportPrompt)) << "prompt not shown while waiting";
  program.finish_input("y\n");
  const ProgramRun result = program.wait();
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(word_list(), "pear\r\n");
}

TEST(Paths, AnyLengthAndATrailingBackslashWork) {
  TempDir root;
  const std::string deep = root.file(std::string(120, 'd'));
  std::filesystem::create_directory(deep);
  write_file(deep + "/QN.D02", model_dictionary({"pear"}));

  // A trailing backslash only doubles the slash.
  const ProgramRun run = run_viruvu({"R", deep + "\\", deep}, "y\n");
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(read_file(deep + "/PERSONAL.LEX"), "pear\r\n");

  // Messages show the path as the program builds it.
  const ProgramRun missing = run_viruvu({"R", deep + "\\", root.file("none")}, "y\n");
  EXPECT_NE(
      missing.out.find("Can't create " + shown_path(root.file("none"), "PERSONAL.LEX") + "\n"),
      std::string::npos);
}

TEST(Paths, DirectoryNamesInAnyScriptArriveWhole) {
  TempDir root;
  const std::string wp = root.file("Zo\xC3\xAB");  // Zoë
  const std::string text =
      wp +
      "/\xD0\x94\xD0\xBE\xD0\xBA\xD1\x83\xD0\xBC\xD0\xB5\xD0\xBD\xD1\x82\xD1\x8B";  // Документы
  std::filesystem::create_directories(utf8_path(text));
  write_file(wp + "/QN.D02", model_dictionary({"pear"}));

  const ProgramRun run = run_viruvu({"R", wp, text}, "y\n");
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(read_file(text + "/PERSONAL.LEX"), "pear\r\n");

  const ProgramRun missing = run_viruvu({"R", text, wp}, "y\n");
  EXPECT_TRUE(missing.out.ends_with("Can't open " + shown_path(text, "QN.D02") + "\n"))
      << missing.out;
}

}  // namespace
}  // namespace viruvu::testing
