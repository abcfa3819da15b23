// The other programs' lists and the DOS code pages, run by run: --format,
// --list, --lang and --codepage as a user gives them. (The real spell
// checkers judge the lists in spell_checkers_test.cpp.)

#include <filesystem>

#include "tests/e2e_fixture.h"

namespace viruvu::testing {
namespace {

using namespace std::string_literals;

class ListFormatsTest : public EndToEndTest {
 protected:
  // A run with `options` on the list file `name` in the test's directory.
  ProgramRun run_on(const std::string& name, std::vector<std::string> options,
                    const std::string& letter) {
    options.insert(options.end(), {"-y", "-l", dir.file(name), letter, dir.path()});
    return run_viruvu(options);
  }
};

TEST_F(ListFormatsTest, DecomposedLettersAreComposedBeforeTheCodePage) {
  write_file(dir.file("words.txt"), "cafe\u0301\nnai\u0308ve\nthe\u0301\n");
  const ProgramRun run = run_on("words.txt", {"-f", "hunspell"}, "W");
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(after_start(run), "There are    3 words in the dictionary.\n");
  EXPECT_EQ(dictionary(), model_dictionary({"caf\x82", "na\x8Bve", "th\x82"}));
}

TEST_F(ListFormatsTest, EachDosCodePageBothWays) {
  struct Case {
    std::string code_page;
    std::string text;   // the list, UTF-8
    std::string bytes;  // its words in the code page, in dictionary order
  };
  const Case cases[] = {
      {"852", "\u010Das\n\u0160\u0165\u00E1va\n",
       "\x9F"
       "as \xE6\x9C\xA0va"},
      {"866", "\u0419\u043E\u0434\n\u043A\u043E\u0442\n\u041C\u0430\u043C\u0430\n",
       "\x89\xAE\xA4 \x8C\xA0\xAC\xA0 \xAA\xAE\xE2"},
      {"865", "\u00F8l\n\u00E5r\n\u00C6gir\n", "\x86r \x92gir \x9Bl"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code_page);
    write_file(word_list_path(), c.text);
    ASSERT_EQ(run_viruvu({"-y", "-c", c.code_page, "W", dir.path(), dir.path()}).status, 0);
    std::vector<std::string> words;
    for (std::size_t start = 0, end; start <= c.bytes.size(); start = end + 1) {
      end = std::min(c.bytes.find(' ', start), c.bytes.size());
      words.push_back(c.bytes.substr(start, end - start));
    }
    EXPECT_EQ(dictionary(), model_dictionary(words));
    ASSERT_EQ(run_viruvu({"-y", "-c", c.code_page, "R", dir.path(), dir.path()}).status, 0);
    const ProgramRun again = run_viruvu({"-y", "-c", c.code_page, "W", dir.path(), dir.path()});
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(dictionary(), model_dictionary(words)) << "the export reads back the same";
  }
}

TEST_F(ListFormatsTest, AWordBeginningWith0xFDInTheCodePageIsLeftOutAndNamed) {
  write_file(word_list_path(), "\u0159eka\n\u010Das\n");  // r caron is 0xFD in code page 852
  const ProgramRun run = run_viruvu({"-y", "-c", "852", "W", dir.path(), dir.path()});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(after_start(run),
            "Begins with a byte of 0xFD or above, left out: \u0159eka\n"
            "There is 1 word in the dictionary.\n");
  EXPECT_EQ(dictionary(), model_dictionary({"\x9F"
                                            "as"}));
}

// UTF-16LE for the ASCII `text`.
std::string utf16(std::string_view text) {
  std::string wide;
  for (const char c : text) wide += std::string{c, '\0'};
  return wide;
}

// Without --format, the list's file tells its format: what it holds when it
// exists, else its name; a line says which and why, --identify says the
// same in JSON, and --format wins.
TEST_F(ListFormatsTest, AListsFileTellsItsFormat) {
  write_file(dictionary_path(), model_dictionary({"caf\x82", "Zebra"}));
  struct Case {
    std::string name, bytes;  // bytes: none for no file yet
    std::string line, identified, written;
  };
  const std::string enchant = "enchant";
  std::filesystem::create_directory(dir.file(enchant));
  const std::string spelling = "Spelling/en-US";
  std::filesystem::create_directories(dir.file(spelling));
  const Case cases[] = {
      {".hunspell_fr_FR", "", "Taken as hunspell's list, as its name tells (.hunspell_).",
       R"({"kind":"list","format":"hunspell","program":"hunspell","language":"","why":"name",)"
       R"("evidence":".hunspell_"})",
       "Zebra\ncaf\u00E9\n"},
      {".aspell.fr.pws", "", "Taken as aspell's list (fr), as its name tells (.pws).",
       R"({"kind":"list","format":"aspell","program":"aspell","language":"fr","why":"name","evidence":".pws"})",
       "personal_ws-1.1 fr 2 utf-8\nZebra\ncaf\u00E9\n"},
      {"mine.txt", "personal_ws-1.1 de 0 \n",
       "Taken as aspell's list (de), as its first line tells: personal_ws-1.1 de 0 .",
       R"({"kind":"list","format":"aspell","program":"aspell","language":"de","why":"first_line",)"
       R"("evidence":"personal_ws-1.1 de 0 "})",
       "personal_ws-1.1 de 2 \nZebra\ncaf\xE9\n"},
      {"other.dic", "OOoUserDict1\nlang: <none>\ntype: positive\n---\n",
       "Taken as LibreOffice's list, as its first line tells: OOoUserDict1.",
       R"({"kind":"list","format":"libreoffice","program":"LibreOffice","language":"","why":"first_line",)"
       R"("evidence":"OOoUserDict1"})",
       "OOoUserDict1\nlang: <none>\ntype: positive\n---\nZebra\ncaf\u00E9\n"},
      {enchant + "/mots.dic", "OOoUserDict1\nlang: <none>\ntype: positive\n---\n",
       "Taken as LibreOffice's list, as its first line tells: OOoUserDict1.",
       R"({"kind":"list","format":"libreoffice","program":"LibreOffice","language":"","why":"first_line",)"
       R"("evidence":"OOoUserDict1"})",
       "OOoUserDict1\nlang: <none>\ntype: positive\n---\nZebra\ncaf\u00E9\n"},
      {"wide.txt", "\xFF\xFE", "Taken as Word's list, as its UTF-16 byte-order mark tells.",
       R"({"kind":"list","format":"word","program":"Word","language":"","why":"mark","evidence":""})",
       "\xFF\xFEZ\0e\0b\0r\0a\0\r\0\n\0c\0a\0f\0\xE9\0\r\0\n\0"s},
      {"sums.txt", "checksum_v1 = d41d8cd98f00b204e9800998ecf8427e",
       "Taken as Chrome's list, as its last line, a checksum, tells.",
       R"({"kind":"list","format":"chrome","program":"Chrome","language":"","why":"checksum","evidence":""})",
       ""},  // sorted, its checksum made anew
      {"sums-edited.txt", "checksum_v1 = d41d8cd98f00b204e9800998ecf8427e\n",
       "Taken as Chrome's list, as its last line, a checksum, tells.",
       R"({"kind":"list","format":"chrome","program":"Chrome","language":"","why":"checksum","evidence":""})",
       ""},  // a line end after it, as an editor adds
      {"persdict.dat", "", "Taken as Firefox's list, as its name tells (persdict.dat).",
       R"({"kind":"list","format":"firefox","program":"Firefox","language":"","why":"name",)"
       R"("evidence":"persdict.dat"})",
       "Zebra\ncaf\u00E9\n"},
      {enchant + "/fr_FR.dic", "", "Taken as Enchant's list, as its name tells (enchant).",
       R"({"kind":"list","format":"enchant","program":"Enchant","language":"","why":"name",)"
       R"("evidence":"enchant"})",
       "Zebra\ncaf\u00E9\n"},
      {"RoamingCustom.dic", "", "Taken as Word's list, as its name tells (RoamingCustom.dic).",
       R"({"kind":"list","format":"word","program":"Word","language":"","why":"name",)"
       R"("evidence":"RoamingCustom.dic"})",
       "\xFF\xFE" + utf16("Zebra\r\ncaf\xE9\r\n")},
      {spelling + "/default.dic", "",
       "Taken as Windows' list (en-US), as its name tells (Spelling).",
       R"({"kind":"list","format":"windows","program":"Windows","language":"en-US","why":"name",)"
       R"("evidence":"Spelling"})",
       "\xFF\xFE" + utf16("#LID 1033\r\nZebra\r\ncaf\xE9\r\n")},
      {"CUSTOM.DIC", "\xFF\xFE" + utf16("#LID 1036\r\n"),
       "Taken as Windows' list (1036), as its first line tells: #LID 1036.",
       R"({"kind":"list","format":"windows","program":"Windows","language":"1036","why":"first_line",)"
       R"("evidence":"#LID 1036"})",
       "\xFF\xFE" + utf16("#LID 1036\r\nZebra\r\ncaf\xE9\r\n")},
      {"en.utf-8.add", "", "Taken as Vim's list, as its name tells (.add).",
       R"({"kind":"list","format":"vim","program":"Vim","language":"","why":"name","evidence":".add"})",
       "Zebra\ncaf\u00E9\n"},
      {"LocalDictionary", "", "Taken as macOS's list, as its name tells (LocalDictionary).",
       R"({"kind":"list","format":"macos","program":"macOS","language":"","why":"name",)"
       R"("evidence":"LocalDictionary"})",
       "Zebra\ncaf\u00E9\n"},
      {"words.txt", "",
       "Taken as a PERSONAL.LEX: nothing in it or its name tells another format; --format names "
       "one.",
       R"({"kind":"list","format":"lex","program":"PERSONAL.LEX","language":"","why":"nothing","evidence":""})",
       "Zebra\r\ncaf\x82\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.file(c.name);
    std::filesystem::remove(path);
    if (!c.bytes.empty()) write_file(path, c.bytes);
    const ProgramRun identify = run_viruvu({"--identify", path});
    EXPECT_EQ(identify.status, 0) << identify.err;
    EXPECT_EQ(identify.out, c.identified + "\n");
    EXPECT_EQ(std::filesystem::exists(path), !c.bytes.empty()) << "--identify made the file";
    const ProgramRun run = run_viruvu({"-y", "-m", "-l", path, "R", dir.path()});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_TRUE(run.out.find("\n" + c.line + "\n") != std::string::npos) << run.out;
    if (!c.written.empty()) {
      EXPECT_EQ(read_file(path), c.written);
    }
  }
  // --format wins.
  const ProgramRun told =
      run_viruvu({"-y", "-f", "firefox", "-l", dir.file("CUSTOM.DIC"), "R", dir.path()});
  EXPECT_EQ(told.out.find("Taken as"), std::string::npos) << told.out;
  EXPECT_EQ(read_file(dir.file("CUSTOM.DIC")), "Zebra\ncaf\u00E9\n");
}

// --identify reads standard input for "-", as an import does, and says in
// its usual lines why a list that is there cannot be told; what it writes
// as JSON stays JSON whatever the list's first line holds.
TEST_F(ListFormatsTest, IdentifyTellsStandardInputAndFailsAsARunDoes) {
  // The controls, from U+0000 to U+001F and U+007F to U+009F, escaped;
  // the characters around them (~, U+00A0) as they are.
  const ProgramRun input = run_viruvu(
      {"--identify", "-"}, "personal_ws-1.1 fr\x01\"\\\xC3 \x1F~\x7F\xC2\x9F\xC2\xA0\nqx\n");
  EXPECT_EQ(input.status, 0) << input.err;
  EXPECT_EQ(
      input.out,
      R"({"kind":"list","format":"aspell","program":"aspell","language":"fr\u0001\"\\\ufffd",)"
      R"("why":"first_line","evidence":"personal_ws-1.1 fr\u0001\"\\\ufffd )"
      R"(\u001f~\u007f\u009f)"
      "\xC2\xA0"
      R"("})"
      "\n");
  const ProgramRun folder = run_viruvu({"--identify", dir.path()});
  EXPECT_EQ(folder.status, 1);
  EXPECT_EQ(folder.out, "Can't open " + dir.path() + "\n");
  EXPECT_TRUE(folder.err.starts_with("viruvu: ")) << folder.err;
}

// --identify tells a dictionary by its start, whatever its name, sound,
// damaged or cut short, and says what a check finds; a list of the
// dictionary's own size stays a list, and a file whose bytes 508-509 are
// 00 16 by chance in a file of another length is no dictionary, but no text
// either, as a picture is not; a UTF-16 list's NULs are its text's.
TEST_F(ListFormatsTest, IdentifyTellsADictionaryByItsStart) {
  const std::string sound = model_dictionary({"apple", "pear"});
  std::string lost_header = sound;
  lost_header.replace(0, 512, std::string(512, '\0'));
  std::string entry_size_only = std::string(1018, 'a');
  entry_size_only.replace(508, 2, std::string("\0\x16", 2));
  struct Case {
    std::string what, bytes, identified;
  };
  const Case cases[] = {
      {"sound, renamed", sound,
       R"({"kind":"dictionary","sound":true,"words":2,"blocks":1,"faults":0})"},
      {"cut short", sound.substr(0, 700),
       R"({"kind":"dictionary","sound":false,"words":0,"blocks":0,"faults":1})"},
      {"cut in its header", sound.substr(0, 300),
       R"({"kind":"dictionary","sound":false,"words":0,"blocks":0,"faults":1})"},
      {"its header lost", lost_header,
       R"({"kind":"dictionary","sound":false,"words":0,"blocks":0,"faults":4})"},
      {"its entry size only", entry_size_only,
       R"({"kind":"dictionary","sound":false,"words":0,"blocks":0,"faults":3})"},
      {"a list of its size", std::string(1018, 'a'),
       R"({"kind":"list","format":"lex","program":"PERSONAL.LEX","language":"",)"
       R"("why":"nothing","evidence":""})"},
      {"00 16 in a file of another length, no text", entry_size_only.substr(0, 1017),
       R"({"kind":"no_text","nul_line":1})"},
      {"a picture", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16),
       R"({"kind":"no_text","nul_line":3})"},
      {"Word's list, UTF-16",
       std::string("\xFF\xFE"
                   "a\0b\0\r\0\n\0",
                   10),
       R"({"kind":"list","format":"word","program":"Word","language":"",)"
       R"("why":"mark","evidence":""})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    write_file(dir.file("QN.D02.old"), c.bytes);
    const ProgramRun identify = run_viruvu({"--identify", dir.file("QN.D02.old")});
    EXPECT_EQ(identify.status, 0) << identify.err;
    EXPECT_EQ(identify.out, c.identified + "\n");
    EXPECT_EQ(read_file(dir.file("QN.D02.old")), c.bytes);
  }
}

TEST_F(ListFormatsTest, WordsCustomDictionaryIsUtf16WithAMark) {
  write_file(dictionary_path(), model_dictionary({"caf\x82", "Zebra"}));
  const ProgramRun run = run_on("CUSTOM.DIC", {"-f", "word"}, "R");
  EXPECT_EQ(run.status, 0) << run.out;
  // The question names the list as it was given, its whole path.
  EXPECT_TRUE(run.out.find("the contents of the file '" + dir.file("CUSTOM.DIC") + "',\n") !=
              std::string::npos)
      << run.out;
  EXPECT_EQ(read_file(dir.file("CUSTOM.DIC")),
            "\xFF\xFEZ\0e\0b\0r\0a\0\r\0\n\0c\0a\0f\0\xE9\0\r\0\n\0"s);

  write_file(dir.file("CUSTOM.DIC"), "\xFF\xFEt\0h\0\xE9\0\r\0\n\0"s);
  EXPECT_EQ(run_on("CUSTOM.DIC", {"-f", "word"}, "W").status, 0);
  EXPECT_EQ(dictionary(), model_dictionary({"th\x82"}));
}

// A new Windows list names its language by number: --lang gives its tag,
// a number known for it or refused; a merge keeps the number the list
// names. Its first line is never a word.
TEST_F(ListFormatsTest, WindowsOwnListNamesItsLanguagesNumber) {
  write_file(dictionary_path(), model_dictionary({"Zebra"}));
  struct Case {
    std::vector<std::string> options;
    std::string old;  // empty: no list
    int status;
    std::string last_line, list;
  };
  const std::string french = "\xFF\xFE" + utf16("#LID 1036\r\nchat\r\n");
  const Case cases[] = {
      {{"--lang", "fr-CA"},
       "",
       0,
       "There is 1 word in the dictionary.",
       "\xFF\xFE" + utf16("#LID 3084\r\nZebra\r\n")},
      {{"--lang", "EN_gb"},
       "",
       0,
       "There is 1 word in the dictionary.",
       "\xFF\xFE" + utf16("#LID 2057\r\nZebra\r\n")},
      {{},
       "",
       1,
       "A list for Windows names its language: give it with --lang, for example --lang=en-US",
       ""},
      {{"--lang", "xx-YY"},
       "",
       1,
       "Windows' list names its language by a number, and none is known for xx-YY: give a tag "
       "such as en-US",
       ""},
      {{"-m"},
       french,
       0,
       "1 word added, 0 already there.",
       "\xFF\xFE" + utf16("#LID 1036\r\nchat\r\nZebra\r\n")},
      {{"-m", "--lang", "fr-FR"},
       french,
       0,
       "1 word added, 0 already there.",
       "\xFF\xFE" + utf16("#LID 1036\r\nchat\r\nZebra\r\n")},
      {{"-m", "--lang", "en-US"},
       french,
       1,
       dir.file("default.dic") + " names its language, 1036, not 1033",
       french},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.last_line);
    std::filesystem::remove(dir.file("default.dic"));
    if (!c.old.empty()) write_file(dir.file("default.dic"), c.old);
    auto options = c.options;
    options.insert(options.begin(), {"-f", "windows"});
    const ProgramRun run = run_on("default.dic", options, "R");
    EXPECT_EQ(run.status, c.status) << run.out;
    EXPECT_EQ(last_line_of(run.out), c.last_line);
    if (c.list.empty()) {
      EXPECT_FALSE(std::filesystem::exists(dir.file("default.dic")));
    } else {
      EXPECT_EQ(read_file(dir.file("default.dic")), c.list);
    }
  }
  // Read back, as its first line tells, whatever the name: its words only.
  write_file(dir.file("CUSTOM.DIC"), french);
  const ProgramRun back = run_viruvu({"-y", "-l", dir.file("CUSTOM.DIC"), "W", dir.path()});
  EXPECT_EQ(back.status, 0) << back.out;
  EXPECT_EQ(dictionary(), model_dictionary({"chat"}));
}

TEST_F(ListFormatsTest, ChromesListIsSortedAndCarriesItsChecksum) {
  // Dictionary order is the code page's: 0x82 (e acute) sorts before
  // "alpha"; Chrome's is UTF-8's, where it sorts after.
  write_file(dictionary_path(), model_dictionary({"Zeta", "alpha",
                                                  "\x82"
                                                  "cole"}));
  ASSERT_EQ(run_on("Custom Dictionary.txt", {"-f", "chrome"}, "R").status, 0);
  EXPECT_EQ(read_file(dir.file("Custom Dictionary.txt")),
            "Zeta\nalpha\n\u00E9cole\nchecksum_v1 = 67a30cbe877770490ba066845661051c");

  const ProgramRun back = run_on("Custom Dictionary.txt", {"-f", "chrome"}, "W");
  EXPECT_EQ(back.status, 0);
  EXPECT_EQ(after_start(back), "There are    3 words in the dictionary.\n");
  EXPECT_EQ(dictionary(), model_dictionary({"Zeta", "alpha",
                                            "\x82"
                                            "cole"}));
}

TEST_F(ListFormatsTest, ALibreOfficeListOfWordsToAvoidIsRefused) {
  const std::string old = model_dictionary({"old"});
  write_file(dictionary_path(), old);
  write_file(dir.file("bad.dic"),
             "OOoUserDict1\nlang: <none>\ntype: negative\n---\nqxbad==qxgood\n");
  const ProgramRun run = run_on("bad.dic", {"-f", "libreoffice"}, "W");
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.out.ends_with(dir.file("bad.dic") +
                                " is a list of words to avoid (type: negative), not of words to "
                                "accept\n"))
      << run.out;
  EXPECT_EQ(dictionary(), old);
  EXPECT_EQ(files(), (std::set<std::string>{"QN.D02", "bad.dic"}));
}

// Read by the rules of the format given, another format's header would
// become words: "#LID" and "1033" in Word's list.
TEST_F(ListFormatsTest, AListWhoseFirstLineTellsAnotherFormatIsRefused) {
  struct Case {
    const char* name;
    const char* format;
    std::string bytes;
    const char* line;
    const char* reason;
  };
  const Case cases[] = {
      {"default.dic", "word", "\xFF\xFE" + utf16("#LID 1033\r\nalpha\r\n"),
       " is Windows' list, as its first line tells\n",
       ": give --format=windows, or leave --format out\n"},
      {"fr.pws", "hunspell", "personal_ws-1.1 fr 1\nalpha\n",
       " is aspell's list, as its first line tells\n",
       ": give --format=aspell, or leave --format out\n"},
      {"mots.dic", "enchant", "OOoUserDict1\nlang: fr-FR\ntype: positive\n---\nalpha\n",
       " is LibreOffice's list, as its first line tells\n",
       ": give --format=libreoffice, or leave --format out\n"},
  };
  const std::string old = model_dictionary({"old"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write_file(dictionary_path(), old);
    write_file(dir.file(c.name), c.bytes);
    for (const char* letter : {"W", "R"}) {
      const ProgramRun run = run_on(c.name, {"-m", "-f", c.format}, letter);
      EXPECT_EQ(run.status, 1);
      EXPECT_TRUE(run.out.ends_with(dir.file(c.name) + c.line)) << run.out;
      EXPECT_EQ(run.err, "viruvu: " + dir.file(c.name) + c.reason);
      EXPECT_EQ(dictionary(), old);
      EXPECT_EQ(read_file(dir.file(c.name)), c.bytes);
    }
    std::filesystem::remove(dir.file(c.name));
  }
}

// As a list's first line, a word that begins another format's header would
// make the list that format's, and be no word.
TEST_F(ListFormatsTest, AWordThatBeginsAnotherFormatsHeaderIsLeftOutAndNamed) {
  write_file(dictionary_path(), model_dictionary({"OOoUserDict1", "alpha", "personal_ws-1.1"}));
  const ProgramRun run = run_on(".hunspell_fr", {"-f", "hunspell"}, "R");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(after_start(run),
            "Read as the header of LibreOffice's list, left out: OOoUserDict1\n"
            "Read as the header of aspell's list, left out: personal_ws-1.1\n"
            "There are    3 words in the dictionary.\n");
  EXPECT_EQ(read_file(dir.file(".hunspell_fr")), "alpha\n");
}

TEST_F(ListFormatsTest, ALostWordIsNamedInEveryRunWithOptionsAndOnlyThen) {
  write_file(word_list_path(), "Donaudampfschifffahrtsgesellschaft\r\nok\r\n");
  EXPECT_EQ(after_start(run("W")), "There are    2 words in the dictionary.\n");
  for (const auto& option : {"-v", "--verbose"}) {
    const ProgramRun verbose = run_viruvu({option, "-y", "W", dir.path(), dir.path()});
    EXPECT_EQ(after_start(verbose),
              "Cut to 21 bytes: Donaudampfschifffahrtsgesellschaft, kept Donaudampfschifffahrt\n"
              "There are    2 words in the dictionary.\n");
  }
}

}  // namespace
}  // namespace viruvu::testing
