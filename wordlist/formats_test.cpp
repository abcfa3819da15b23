// Each program's list, read and written by its rules: the words that come
// out of a list's bytes, and the bytes that words become.

#include "wordlist/formats.h"

#include <gtest/gtest.h>

#include "platform/md5.h"
#include "testing/memory_file_system.h"
#include "testing/word_sources.h"
#include "wordlist/format_guess.h"
#include "wordlist/line_reader.h"
#include "wordlist/lists.h"

namespace viruvu::wordlist {
namespace {

using namespace std::string_literals;
using Words = std::vector<std::string>;

// A rule's name, as these tests note it, and its detail.
std::string rule_name(const Refusal& refusal) {
  switch (refusal.rule) {
    case Rule::hunspell_forbids:
      return "hunspell forbids";
    case Rule::hunspell_forbidden:
      return "hunspell forbidden";
    case Rule::hunspell_affix_model:
      return "hunspell affix model";
    case Rule::aspell_letters:
      return "aspell letters (" + refusal.detail + ")";
    case Rule::libreoffice_comment:
      return "LibreOffice comment";
    case Rule::libreoffice_marks:
      return "LibreOffice marks";
    case Rule::enchant_comment:
      return "Enchant comment";
    case Rule::chrome_length:
      return "Chrome length (" + refusal.detail + ")";
    default:
      return "other rule";
  }
}

// Notes each loss as a line: its kind's few words and the word.
class NotedLosses final : public Losses {
 public:
  void lost(const Loss& loss) override {
    switch (loss.kind) {
      case LossKind::refused:
      case LossKind::marked:
        lines.push_back(rule_name(loss.rule) + ": " + loss.word);
        break;
      case LossKind::repeated:
        lines.push_back("repeated: " + loss.word);
        break;
      case LossKind::wrong_checksum:
        lines.push_back("wrong checksum");
        break;
      case LossKind::line_cut:
        lines.push_back("line cut: " + loss.detail);
        break;
      case LossKind::marks_taken_out:
        lines.push_back("marks: " + loss.word + " kept " + loss.kept);
        break;
      case LossKind::split:
        lines.push_back("split: " + loss.word);
        break;
      default:
        lines.push_back("other: " + loss.word);
    }
  }
  Words lines;
};

// A trouble as these tests note it.
std::string trouble_text(const ListTrouble& trouble) {
  using Kind = ListTrouble::Kind;
  switch (trouble.kind) {
    case Kind::not_in_charset:
      return "line " + std::to_string(trouble.line) + " not " + trouble.why;
    case Kind::words_to_avoid:
      return "words to avoid";
    default:
      return trouble.why;
  }
}

struct Reading {
  Words words;
  Words losses;
  std::string failure;
  std::string refusal;
  std::string wide;
};

Reading read_list(Format format, const std::string& bytes) {
  testing::MemoryFileSystem files;
  files.files["L"] = std::make_shared<std::string>(bytes);
  const auto file = files.open("L", platform::OpenMode::read);
  const auto rules = text_format(format, {});
  Reading reading;
  NotedLosses losses;
  FileBytes file_bytes(*file);
  const auto list = open_list(file_bytes, rules.get(), true, losses);
  reading.words = testing::texts_of(*list);
  const ListTrouble& trouble = list->trouble();
  using Kind = ListTrouble::Kind;
  (trouble.kind == Kind::wide_text        ? reading.wide
   : trouble.kind == Kind::words_to_avoid ? reading.refusal
                                          : reading.failure) = trouble_text(trouble);
  reading.losses = losses.lines;
  return reading;
}

struct Writing {
  std::string bytes;
  Words losses;
};

Writing write_list(Format format, const Words& words, const std::string& language = "") {
  testing::MemoryFileSystem files;
  files.files["L"] = std::make_shared<std::string>();
  const auto file = files.open("L", platform::OpenMode::update);
  const auto rules = text_format(format, {.language = language});
  NotedLosses losses;
  const auto writer = list_writer(*file, rules.get(), losses);
  testing::WordsFrom source(words);
  while (const auto word = source.next()) EXPECT_TRUE(writer->put(*word));
  EXPECT_TRUE(writer->finish());
  return {*files.files["L"], losses.lines};
}

TEST(FormatNames, AFormatIsNamedInAnyCaseAndAnUnknownNameIsNone) {
  EXPECT_EQ(format_named("LibreOffice"), Format::libreoffice);
  EXPECT_EQ(format_named("HUNSPELL"), Format::hunspell);
  EXPECT_EQ(format_named("chrome"), Format::chrome);
  EXPECT_EQ(format_named("chromium"), std::nullopt);
  EXPECT_EQ(format_named(""), std::nullopt);
  EXPECT_EQ(format_names(), "lex, hunspell, aspell, libreoffice, word, enchant, firefox, chrome");
}

TEST(FormatNames, ALanguageTagIsLettersThenLettersDigitsAndDashes) {
  for (const char* tag : {"fr", "de_DE", "pt-BR", "x2", "az", "ZA", "a09"}) {
    EXPECT_TRUE(is_language_tag(tag)) << tag;
  }
  // The characters next to the letters and digits.
  for (const char* tag : {"", "_", "de x", "2de", "fr/FR", "fr\n", "`a", "{a", "@a", "[a",
                          "a:", "a/", "a`", "a{", "a@", "a["}) {
    EXPECT_FALSE(is_language_tag(tag)) << tag;
  }
}

TEST(ReadingLists, EachProgramsSyntaxIsUnderstood) {
  struct Case {
    std::string name;
    Format format;
    std::string bytes;
    Words words;
    Words losses;
  };
  const Case cases[] = {
      {"hunspell: forbidden words and models",
       Format::hunspell,
       "Blorf/chat\n*lundi\n\nqu\u00E9bec\r\n/slash\nand/or\n",
       {"Blorf", "qu\u00E9bec", "/slash", "and"},
       {"hunspell forbidden: lundi"}},
      {"aspell: the header, in UTF-8",
       Format::aspell,
       "personal_ws-1.1 fr 2 utf-8\n\u00E9cole\nna\u00EFve\n",
       {"\u00E9cole", "na\u00EFve"},
       {}},
      {"aspell: as aspell writes it, no encoding and Latin-1 words",
       Format::aspell,
       "personal_ws-1.1 fr 2 \nabcmot\n\xC9l\xE9phanteau\n",
       {"abcmot", "\u00C9l\u00E9phanteau"},
       {}},
      {"aspell: no encoding, and the words are UTF-8",
       Format::aspell,
       "personal_ws-1.1 de 1 \nStra\u00DFe\n",
       {"Stra\u00DFe"},
       {}},
      {"LibreOffice: its header, comments and marks",
       Format::libreoffice,
       "OOoUserDict1\nlang: fr-FR\ntype: positive\n---\n#comment\n\nqx=hy=phen\nqx[abc]brk\n"
       "qxgb==chat\nqx mid\n",
       {"qxhyphen", "qxbrk", "qxgb", "qx", "mid"},
       {"marks: qx=hy=phen kept qxhyphen", "marks: qx[abc]brk kept qxbrk",
        "marks: qxgb==chat kept qxgb", "split: qx mid"}},
      {"Word: UTF-16 with a mark and CR LF",
       Format::word,
       "\xFF\xFE"
       "c\0a\0f\0\xE9\0\r\0\n\0t\0h\0\xE9\0\r\0\n\0"s,
       {"caf\u00E9", "th\u00E9"},
       {}},
      {"Word: UTF-16 big-endian",
       Format::word,
       "\xFE\xFF\0c\0a\0f\0\xE9\0\r\0\n"s,
       {"caf\u00E9"},
       {}},
      {"Word: an older list in the ANSI code page",
       Format::word,
       "caf\xE9\r\n\x93quoted\x94\r\n",
       {"caf\u00E9", "\u201Cquoted\u201D"},
       {}},
      {"Word: UTF-8",
       Format::word,
       "\xEF\xBB\xBF"
       "caf\u00E9\r\n",
       {"caf\u00E9"},
       {}},
      {"Enchant: comments, CR and trailing blanks",
       Format::enchant,
       "#comment\nqxa \t\r\n #x\nqxb\n",
       {"qxa", "#x", "qxb"},
       {}},
      {"Firefox: any run of CR and LF",
       Format::firefox,
       "qxa\r\rqxb\n\nqxc\r\nqxd",
       {"qxa", "qxb", "qxc", "qxd"},
       {}},
      {"Chrome: the checksum line, right",
       Format::chrome,
       "Zeta\nalpha\n\u00E9cole\nchecksum_v1 = 67a30cbe877770490ba066845661051c",
       {"Zeta", "alpha", "\u00E9cole"},
       {}},
      {"Chrome: the checksum line, wrong",
       Format::chrome,
       "Zeta\nalpha\nchecksum_v1 = 67a30cbe877770490ba066845661051c",
       {"Zeta", "alpha"},
       {"wrong checksum"}},
      {"Chrome: words after a checksum line, outside its sum",
       Format::chrome,
       "Zeta\nchecksum_v1 = 2c4a6d0a3ec5d5e5d0c1e1ba3ab5e5a7\nalpha\n",
       {"Zeta", "alpha"},
       {"wrong checksum"}},
      {"control characters dropped, a NUL ends a word",
       Format::firefox,
       "a\x01"
       "b\nc\0d\n"s,
       {"ab", "c"},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Reading reading = read_list(c.format, c.bytes);
    EXPECT_EQ(reading.words, c.words);
    EXPECT_EQ(reading.losses, c.losses);
    EXPECT_EQ(reading.failure, "");
    EXPECT_EQ(reading.refusal, "");
  }
}

// A list whose charset its format's fallback decides is read ahead from
// its first line beyond ASCII: UTF-8 when every byte after it is, even
// one far beyond the bytes read at a time, or a line longer than the
// longest held; else the fallback's, for every line after that one.
TEST(ReadingLists, TheFallbackDecidesOnEveryByteAfterTheFirstLineBeyondAscii) {
  std::string many;
  for (int i = 0; i < 3000; ++i) many += "w0002\r\n";
  const std::string long_line = std::string(kLongestLine, 'x') + "\u00E9\r\n";
  struct Case {
    std::string name;
    std::string bytes;
    Words words;
  };
  const Case cases[] = {
      {"UTF-8 to the end",
       "ok\r\ncaf\u00E9\r\n" + many + "na\u00EFve\r\n",
       {"caf\u00E9", "na\u00EFve"}},
      {"a Windows-1252 byte at the end",
       "ok\r\ncaf\u00E9\r\n" + many + "na\xEFve\r\n",
       {"caf\u00C3\u00A9", "na\u00EFve"}},
      {"a Windows-1252 byte past a long line",
       "caf\u00E9\r\n" + long_line + "na\xEFve\r\n",
       {"caf\u00C3\u00A9", "na\u00EFve"}},
      {"a Windows-1252 byte in a long line",
       "caf\u00E9\r\n" + long_line + "x\xEF\r\n",
       {"caf\u00C3\u00A9", "x\u00EF"}},
      {"a Windows-1252 byte past the part held of the line beyond ASCII",
       "ok\r\n\u00E9" + std::string(kLongestLine, 'x') + "\xEF\r\nna\u00EFve\r\n",
       {"na\u00C3\u00AFve"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Reading reading = read_list(Format::word, c.bytes);
    Words accented;
    for (const auto& word : reading.words) {
      if (word.starts_with("caf") || word.starts_with("na") || word.starts_with("x\u00EF")) {
        accented.push_back(word);
      }
    }
    EXPECT_EQ(accented, c.words);
    EXPECT_EQ(reading.failure, "");
  }
}

// A checksum line is found at the end of a list of any length, read from
// there once; a last line longer than the 4 KiB read there is none.
TEST(GuessingFormats, AChecksumLineIsFoundAtTheEndOfAListOfAnyLength) {
  std::string many;
  for (int i = 0; i < 30000; ++i) many += "w0002\n";
  const std::string checksum = "checksum_v1 = 67a30cbe877770490ba066845661051c";
  struct Case {
    std::string name;
    std::string bytes;
    bool chrome;
  };
  const Case cases[] = {
      {"short", "a\n" + checksum, true},
      {"long", many + checksum, true},
      {"long, a line end after it", many + checksum + "\n", true},
      {"alone", checksum, true},
      {"not last", many + checksum + "\nw0003\n", false},
      {"a last line of 4 KiB", many + checksum + std::string(4096 - checksum.size(), 'x'), true},
      {"a last line longer", many + checksum + std::string(4097 - checksum.size(), 'x'), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::MemoryFileSystem files;
    files.files["L"] = std::make_shared<std::string>(c.bytes);
    const auto file = files.open("L", platform::OpenMode::read);
    FileBytes bytes(*file);
    const FormatGuess guess = guess_format(&bytes, "L");
    EXPECT_EQ(guess.format == Format::chrome, c.chrome);
    EXPECT_EQ(guess.why == FormatGuess::Why::checksum, c.chrome);
  }
}

TEST(ReadingLists, WhatCannotBeReadAsItsFormatIsRefused) {
  const Reading negative = read_list(
      Format::libreoffice, "OOoUserDict1\nlang: <none>\ntype: negative\n---\nqxbad==qxgood\n");
  EXPECT_EQ(negative.refusal, "words to avoid");
  EXPECT_EQ(negative.words, Words{});

  const Reading latin1 = read_list(Format::hunspell, "ok\ncaf\xE9\nlater\n");
  EXPECT_EQ(latin1.words, Words{"ok"});
  EXPECT_EQ(latin1.failure, "line 2 not UTF-8");

  // A byte Windows-1252 leaves undefined, on every host.
  const Reading undefined = read_list(Format::word, "caf\xE9\r\nq\x81x\r\n");
  EXPECT_EQ(undefined.words, Words{"caf\u00E9"});
  EXPECT_EQ(undefined.failure, "line 2 not Windows-1252");

  EXPECT_EQ(read_list(Format::hunspell, "\xFF\xFEq\0x\0"s).wide, "UTF-16");
  EXPECT_EQ(read_list(Format::enchant, "q\0x\0\n\0"s).wide, "UTF-16");
  EXPECT_EQ(read_list(Format::chrome, "\xFF\xFE\0\0q\0\0\0"s).wide, "UTF-32");
  EXPECT_EQ(read_list(Format::word, "q\0x\0\r\0\n\0"s).words, Words{"qx"});  // no mark
}

TEST(ReadingLists, AnOverlongLineIsCutAndNamed) {
  struct Case {
    Format format;
    std::string bytes;
    Words words;
  };
  const std::string wide_x = "x\0"s;
  std::string utf16_line = "\xFF\xFE"s;
  for (int i = 0; i < 32767; ++i) utf16_line += wide_x;
  const Case cases[] = {
      {Format::firefox,
       "a " + std::string(70000, 'b') + " c\nd\n",
       {"a", std::string(156, 'b'), "d"}},
      // The limit falls inside a character, which goes with the rest.
      {Format::hunspell, std::string(65535, 'x') + "\u00E9z\nd\n", {std::string(156, 'x'), "d"}},
      {Format::word, utf16_line + "\x3D\xD8\x00\xDE\r\0\n\0d\0"s, {std::string(156, 'x'), "d"}},
  };
  for (const auto& c : cases) {
    const Reading reading = read_list(c.format, c.bytes);
    EXPECT_EQ(reading.words, c.words);
    EXPECT_EQ(reading.losses, Words{"line cut: 1"});
    EXPECT_EQ(reading.failure, "");
  }
}

TEST(WritingLists, EachProgramGetsItsBytes) {
  struct Case {
    std::string name;
    Format format;
    std::string language;
    std::string bytes;
  };
  const Words words = {"Zeta", "alpha", "\u00E9cole"};
  const Case cases[] = {
      {"hunspell", Format::hunspell, "", "Zeta\nalpha\n\u00E9cole\n"},
      {"aspell", Format::aspell, "fr_FR", "personal_ws-1.1 fr 3 utf-8\nZeta\nalpha\n\u00E9cole\n"},
      {"aspell in German", Format::aspell, "de-DE",
       "personal_ws-1.1 de 3 utf-8\nZeta\nalpha\n\u00E9cole\n"},
#ifdef _WIN32
      {"LibreOffice", Format::libreoffice, "fr_FR",
       "OOoUserDict1\r\nlang: fr-FR\r\ntype: positive\r\n---\r\nZeta\r\nalpha\r\n\u00E9cole\r\n"},
      {"LibreOffice, all languages", Format::libreoffice, "",
       "OOoUserDict1\r\nlang: <none>\r\ntype: positive\r\n---\r\nZeta\r\nalpha\r\n\u00E9cole\r\n"},
#else
      {"LibreOffice", Format::libreoffice, "fr_FR",
       "OOoUserDict1\nlang: fr-FR\ntype: positive\n---\nZeta\nalpha\n\u00E9cole\n"},
      {"LibreOffice, all languages", Format::libreoffice, "",
       "OOoUserDict1\nlang: <none>\ntype: positive\n---\nZeta\nalpha\n\u00E9cole\n"},
#endif
      {"Word", Format::word, "",
       "\xFF\xFEZ\0e\0t\0a\0\r\0\n\0a\0l\0p\0h\0a\0\r\0\n\0\xE9\0c\0o\0l\0e\0\r\0\n\0"s},
      {"Enchant", Format::enchant, "", "Zeta\nalpha\n\u00E9cole\n"},
      {"Firefox", Format::firefox, "", "Zeta\nalpha\n\u00E9cole\n"},
      {"Chrome", Format::chrome, "",
       "Zeta\nalpha\n\u00E9cole\nchecksum_v1 = 67a30cbe877770490ba066845661051c"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Writing writing = write_list(c.format, words, c.language);
    EXPECT_EQ(writing.bytes, c.bytes);
    EXPECT_EQ(writing.losses, Words{});
  }
}

TEST(WritingLists, ChromeSortsByUtf8BytesAndKeepsEachWordOnce) {
  const Writing writing = write_list(Format::chrome, {"\u00E9cole", "Zeta", "alpha", "Zeta"});
  EXPECT_EQ(writing.bytes,
            "Zeta\nalpha\n\u00E9cole\nchecksum_v1 = 67a30cbe877770490ba066845661051c");
  EXPECT_EQ(writing.losses, Words{"repeated: Zeta"});
  const Writing sorted = write_list(Format::chrome, {"Zeta", "alpha", "alpha", "\u00E9cole"});
  EXPECT_EQ(sorted.bytes, writing.bytes);
  EXPECT_EQ(sorted.losses, Words{"repeated: alpha"});
  EXPECT_EQ(write_list(Format::chrome, {}).bytes, "checksum_v1 = d41d8cd98f00b204e9800998ecf8427e");
}

// What goes in front at the end (aspell's count) moves every byte written,
// a block at a time from the end; Chrome's checksum is of every byte read
// back: a list of many blocks keeps them all, in order.
TEST(WritingLists, AListOfManyBlocksGetsItsCountAndChecksumRight) {
  Words words;
  std::string lines;
  for (int i = 0; i < 3000; ++i) {
    std::string word = "qx" + std::to_string(10000 + i);
    for (char& c : word) c = c >= '0' && c <= '9' ? static_cast<char>('a' + c - '0') : c;
    words.push_back(word);  // letters only: aspell takes no digit
    lines += word + "\n";
  }
  EXPECT_EQ(write_list(Format::aspell, words, "fr").bytes,
            "personal_ws-1.1 fr 3000 utf-8\n" + lines);
  platform::Md5 md5;
  md5.add(lines);
  EXPECT_EQ(write_list(Format::chrome, words).bytes, lines + "checksum_v1 = " + *md5.hex());
}

TEST(WritingLists, ChromeTakesWordsOfUpTo99Bytes) {
  const std::string longest(99, 'q');
  const Writing writing = write_list(Format::chrome, {longest, longest + "x"});
  EXPECT_TRUE(writing.bytes.starts_with(longest + "\nchecksum_v1 = ")) << writing.bytes;
  EXPECT_EQ(writing.losses, Words{"Chrome length (99): " + longest + "x"});
}

// Word's UTF-16 list of many words, converted many lines at a time, holds
// every word whole, in order, and reads back as them; bytes that are no
// UTF-8 among them are named and left out.
TEST(WritingLists, AWordListOfManyWordsIsWholeAndReadsBack) {
  Words words;
  std::string expected = "\xFF\xFE";
  for (int i = 0; i < 3000; ++i) {
    const std::string word = (i % 7 == 0 ? "\u00E9" : "") + std::to_string(100000 + i);
    words.push_back(word);
    const std::string line = (i % 7 == 0 ? "\xE9" : "") + std::to_string(100000 + i) + "\r\n";
    for (const char c : line) expected += {c, '\0'};
  }
  Words given = words;
  given.insert(given.begin() + 1500, "no UTF-8 \xFF");
  const Writing writing = write_list(Format::word, given);
  EXPECT_EQ(writing.bytes, expected);
  EXPECT_EQ(writing.losses, Words{"other: no UTF-8 \xFF"});
  EXPECT_EQ(read_list(Format::word, writing.bytes).words, words);
}

TEST(WritingLists, WordsAProgramWouldMisreadAreLeftOutAndNamed) {
  struct Case {
    Format format;
    std::string language;
    Words words;
    std::string bytes;
    Words losses;
  };
  const Case cases[] = {
      {Format::hunspell,
       "",
       {"*lundi", "and/or", "/slash", "ok"},
       "/slash\nok\n",
       {"hunspell forbids: *lundi", "hunspell affix model: and/or"}},
      {Format::aspell,
       "fr",
       {"R2D2", ".qx", "qx.", "q.x", "aujourd'hui", "porte-monnaie", "'qx", "\u0153uvre",
        "\u00E9l\u00E8ve", "QXUP", "a", "\u00D7", "\u00AA"},
       "personal_ws-1.1 fr 6 utf-8\nq.x\naujourd'hui\nporte-monnaie\n\u00E9l\u00E8ve\nQXUP\na\n",
       {"aspell letters (fr): R2D2", "aspell letters (fr): .qx", "aspell letters (fr): qx.",
        "aspell letters (fr): 'qx", "aspell letters (fr): \u0153uvre",
        "aspell letters (fr): \u00D7", "aspell letters (fr): \u00AA"}},
      {Format::aspell,
       "de",
       {"aujourd'hui", "porte-monnaie", "Stra\u00DFe"},
       "personal_ws-1.1 de 1 utf-8\nStra\u00DFe\n",
       {"aspell letters (de): aujourd'hui", "aspell letters (de): porte-monnaie"}},
      {Format::libreoffice,
       "",
       {"#tag", "a=b", "x[1]", "ok#"},
       "OOoUserDict1\nlang: <none>\ntype: positive\n---\nok#\n",
       {"LibreOffice comment: #tag", "LibreOffice marks: a=b", "LibreOffice marks: x[1]"}},
      {Format::enchant, "", {"#tag", "ok#"}, "ok#\n", {"Enchant comment: #tag"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    const Writing writing = write_list(c.format, c.words, c.language);
#ifdef _WIN32
    if (c.format == Format::libreoffice) continue;  // its line ends are CR LF there
#endif
    EXPECT_EQ(writing.bytes, c.bytes);
    EXPECT_EQ(writing.losses, c.losses);
  }
}

}  // namespace
}  // namespace viruvu::wordlist
