#include "wordlist/lex_reader.h"

#include <gtest/gtest.h>

#include "dictionary/dictionary.h"
#include "testing/faulty_file_system.h"
#include "testing/piece_file.h"
#include "testing/temp_dir.h"
#include "wordlist/clean_word.h"
#include "wordlist/code_page_filters.h"
#include "wordlist/lists.h"

namespace viruvu::wordlist {
namespace {

std::string repeated(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
}

using Words = std::vector<std::string>;

// Notes the words left out among the words that come.
class LeftOut final : public Losses {
 public:
  explicit LeftOut(std::vector<std::string>& words) : words_(words) {}
  void lost(const Loss& loss) override { words_.push_back("left out: " + loss.word); }

 private:
  std::vector<std::string>& words_;
};

class NoLosses final : public Losses {
 public:
  void lost(const Loss&) override {}
};

class LexReaderTest : public ::testing::Test {
 protected:
  // The words a word list holding `bytes` gives the dictionary: with a code
  // page, a word it lacks a character of shows as "left out: " and its text.
  // Words the dictionary cannot store are passed over, as the import does.
  Words words_of(const std::string& bytes, const CodePage* code_page = nullptr) {
    testing::write_file(path, bytes);
    auto file = file_system.open(path, platform::OpenMode::read);
    NoLosses unnamed;
    FileBytes file_bytes(*file);
    LexReader reader(file_bytes, code_page ? LexReader::Text::utf8 : LexReader::Text::bytes,
                     unnamed, text_in);
    Words words;
    LeftOut left_out(words);
    ToCodePage converted(reader, code_page, left_out);
    while (auto word = converted.next()) {
      if (dictionary::storable(word->text)) words.push_back(word->text);
    }
    EXPECT_FALSE(reader.next());  // the end stays the end
    failed = static_cast<bool>(reader.trouble());
    of_code_page = reader.shape().of_code_page;
    shown_charset = reader.shape().charset.name();
    return words;
  }

  testing::TempDir dir;
  std::string path = dir.file("PERSONAL.LEX");
  testing::FaultyFileSystem file_system{platform::host_file_system()};
  const CodePage* text_in = nullptr;  // the code page the reader may take the text in
  bool failed = false;
  bool of_code_page = false;
  std::string shown_charset;
};

TEST_F(LexReaderTest, CutsTokensAndAppliesTheLayoutRules) {
  using namespace std::string_literals;
  struct Case {
    std::string name, bytes;
    Words words;
  };
  const Case cases[] = {
      {"empty file", "", {}},
      {"separators only", " \t\r\n\v\f\x89\x8A\x8B\x8C\x8D\xA0", {}},
      {"one per line", "apple\r\npear\r\n", {"apple", "pear"}},
      {"two on a line", "apple pear", {"apple", "pear"}},
      {"tab", "a\tb", {"a", "b"}},
      {"LF", "a\nb", {"a", "b"}},
      {"VT", "a\vb", {"a", "b"}},
      {"FF", "a\fb", {"a", "b"}},
      {"top-bit tab",
       "a\x89"
       "b",
       {"a", "b"}},
      {"top-bit LF",
       "a\x8A"
       "b",
       {"a", "b"}},
      {"top-bit VT",
       "a\x8B"
       "b",
       {"a", "b"}},
      {"top-bit FF",
       "a\x8C"
       "b",
       {"a", "b"}},
      {"top-bit CR",
       "a\x8D"
       "b",
       {"a", "b"}},
      {"top-bit space",
       "caf\xA0"
       "e",
       {"caf", "e"}},
      {"lone CR joins", "ap\rple", {"apple"}},
      {"0x1A ends the data",
       "apple\r\npe\x1A"
       "ar\r\nplum",
       {"apple", "pe"}},
      {"LAYOUT 000 ends", "a ..LAYOUT 000 b", {"a"}},
      {"LAYOUT 0001 ends", "a ..LAYOUT 0001 b", {"a"}},
      {"LAYOUT 001 dropped", "a ..LAYOUT 001 b", {"a", "b"}},
      {"LAYOUT last", "a ..LAYOUT", {"a"}},
      {"LAYOUT with suffix", "a ..LAYOUTX 000 b", {"a"}},
      {"LAYOUT eats a dot command", "..LAYOUT ..LAYOUT 000 b", {"000", "b"}},
      {"lower-case layout is a dot command", "..layout 000 b", {"000", "b"}},
      {"dot commands dropped", ".. ..page a", {"a"}},
      {"dots inside words", "apple. a.b .a", {"apple.", "a.b", ".a"}},
      {"control bytes dropped", "ap\x01p\x1Fle \x01\x02", {"apple"}},
      {"NUL ends the word", "ab\0cd ef"s, {"ab", "ef"}},
      {"NUL first is no word", "\0abc x"s, {"x"}},
      {"0xFD and above are no words",
       "\xFD"
       "a \xFE \xFF"
       "b \xFCok",
       {"\xFCok"}},
      {"cleaned first byte decides", "\x01\xFDz", {}},
      {"case and bytes kept", "Zebra caf\xE9", {"Zebra", "caf\xE9"}},
  };
  for (const auto& c : cases) EXPECT_EQ(words_of(c.bytes), c.words) << c.name;
}

TEST_F(LexReaderTest, Utf8ListsAreCutAtWhiteSpaceIntoCodePageWords) {
  const auto cp850 = CodePage::load(850);
  ASSERT_TRUE(cp850);
  struct Case {
    std::string name, text;
    Words words;
  };
  const Case cases[] = {
      {"the letters that are separator bytes",
       "abc\u00E8s \u00EB \u00EF \u00EE \u00EC \u00E1",
       {"abc\x8As", "\x89", "\x8B", "\x8C", "\x8D", "\xA0"}},
      {"LF and CR LF",
       "\u00E9t\u00E9\nhiver\r\nstra\u00DFe",
       {"\x82t\x82", "hiver",
        "stra\xE1"
        "e"}},
      {"a no-break space joins",
       "a\u00A0b",
       {"a\xFF"
        "b"}},
      {"other spaces separate", "a\u2003b\u3000c\u0085d", {"a", "b", "c", "d"}},
      {"characters the code page lacks",
       "\u0153uvre l\u2019\u00E9t\u00E9 \u0174ales ok \U0001F600",
       {"left out: \u0153uvre", "left out: l\u2019\u00E9t\u00E9", "left out: \u0174ales", "ok",
        "left out: \U0001F600"}},
      {"layout lines and dot commands", "a ..page\u0174 ..LAYOUT 001 b ..LAYOUT 000 c", {"a", "b"}},
      {"control characters dropped, NUL ends",
       std::string("ab\x01"
                   "c d\0e",
                   8),
       {"abc", "d"}},
      {"a mark first", "\xEF\xBB\xBF\u00E9t\u00E9", {"\x82t\x82"}},
      {"words of 39 bytes kept", std::string(45, 'a') + "\u00E9", {std::string(39, 'a')}},
      {"the bounds of the four-byte forms",
       "\xF0\x90\x80\x80 \xF1\x80\x80\x80 \xF3\xBF\xBF\xBF \xF4\x8F\xBF\xBF",
       {"left out: \U00010000", "left out: \U00040000", "left out: \U000FFFFF",
        "left out: \U0010FFFF"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(words_of(c.text, &*cp850), c.words) << c.name;
    EXPECT_FALSE(failed) << c.name;
  }
}

// Not given the code page to take it in, or once its first byte above
// ASCII began a UTF-8 character.
TEST_F(LexReaderTest, TextThatIsNoUtf8EndsTheListAsFailed) {
  const auto cp850 = CodePage::load(850);
  ASSERT_TRUE(cp850);
  const std::string invalid[] = {
      "\x80",              // a continuation byte first
      "\xC3",              // cut short at the end
      "\xC3(",             // cut short by an ASCII byte
      "\xC0\xAF",          // overlong
      "\xE0\x80\xAF",      // overlong
      "\xED\xA0\x80",      // a surrogate
      "\xF4\x90\x80\x80",  // past U+10FFFF
      "\xF5\x80\x80\x80",  // no lead byte past F4
      "\xF0\x8F\xBF\xBF",  // overlong
      "\xFF",              // no UTF-8 byte at all
      "caf\xE9",           // a code page's byte
  };
  for (const auto& bytes : invalid) {
    words_of("good " + bytes + " words", &*cp850);
    EXPECT_TRUE(failed) << bytes;
    text_in = &*cp850;
    words_of("g\u00F6od " + bytes + " words", &*cp850);
    EXPECT_TRUE(failed) << bytes;
    EXPECT_FALSE(of_code_page) << bytes;
    text_in = nullptr;
  }
}

// An old DOS list: given the code page, a text whose first byte above
// ASCII begins no UTF-8 character is the code page's, every byte a
// character of it and only the ASCII separators splitting; the words come
// as the dictionary's bytes, the very bytes of the list.
TEST_F(LexReaderTest, TextThatIsNoUtf8IsTakenInTheCodePageGiven) {
  const auto cp850 = CodePage::load(850);
  ASSERT_TRUE(cp850);
  text_in = &*cp850;
  struct Case {
    std::string name, text;
    Words words;
  };
  const Case cases[] = {
      {"the top-bit separators are letters",
       "tr\x8As \xA0la na\x8Bve \x89t\x8C\x8D\r\ncaf\x82\tok\r\n\x1A",
       {"tr\x8As", "\xA0la", "na\x8Bve", "\x89t\x8C\x8D", "caf\x82", "ok"}},
      {"a byte that only begins a UTF-8 character", "ab \xC3(", {"ab", "\xC3("}},
      {"a UTF-8 character cut short at the end", "x\xE9", {"x\xE9"}},
      {"layout lines and dot commands",
       "a ..p\x82 ..LAYOUT 001 \x82 ..LAYOUT 000 c",
       {"a", "\x82"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(words_of(c.text, &*cp850), c.words) << c.name;
    EXPECT_FALSE(failed) << c.name;
    EXPECT_TRUE(of_code_page) << c.name;
    EXPECT_EQ(shown_charset, "CP850") << c.name;
  }

  EXPECT_EQ(words_of("caf\u00E9 tr\u00E8s", &*cp850), (Words{"caf\x82", "tr\x8As"}));
  EXPECT_FALSE(of_code_page);
  EXPECT_EQ(shown_charset, "UTF-8");
}

TEST_F(LexReaderTest, AUtf8MarkIsNoPartOfTheFirstWord) {
  EXPECT_EQ(words_of("\xEF\xBB\xBF"
                     "alpha beta"),
            (Words{"alpha", "beta"}));
  EXPECT_EQ(words_of("alpha \xEF\xBB\xBF"
                     "beta"),
            (Words{"alpha",
                   "\xEF\xBB\xBF"
                   "beta"}));
}

// The words of a list of bytes split at a byte with the top bit set, each
// named once, whole.
TEST(LexReader, ARunSplitAtATopBitSeparatorIsNamedWhole) {
  struct Case {
    std::string bytes;
    Words named;
  };
  const Case cases[] = {
      {"acouph\x8Ane\r\nabc\r\n", {"acouph\x8Ane"}},
      {"Zo\x89 na\x8Bve ma\x8Ctre\r\n", {"Zo\x89", "na\x8Bve", "ma\x8Ctre"}},
      {"\xA0 \x89\x8A \r\n", {}},  // spaces only: no word split
      {"pe\rar\r\nab\xA0\x1A", {"ab\xA0"}},
      {"plain words\r\n", {}},
  };
  testing::TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.bytes));
    testing::write_file(dir.file("f"), c.bytes);
    auto file = platform::host_file_system().open(dir.file("f"), platform::OpenMode::read);
    Words named;
    class Named final : public Losses {
     public:
      explicit Named(Words& words) : words_(words) {}
      void lost(const Loss& loss) override {
        if (loss.kind == LossKind::split) words_.push_back(loss.word);
      }

     private:
      Words& words_;
    } losses(named);
    FileBytes bytes(*file);
    LexReader reader(bytes, LexReader::Text::bytes, losses);
    while (reader.next()) {
    }
    EXPECT_EQ(named, c.named);
  }
}

// The same list reads alike however its bytes arrive: every word (and, when
// it changed, the token it came from), every run named as split, the end of
// its words, and where it stops being UTF-8.
TEST(LexReader, ReadsAlikeInAnyPieces) {
  using namespace std::string_literals;
  struct Case {
    std::string name;
    LexReader::Text text;
    std::string bytes;
    Words words;  // each as "word" or "word <- token"
    Words split;
    std::uint64_t words_end;
    bool ends_line;
    std::string trouble;
  };
  const std::string long_token(50, 'x');
  const std::string bytes_list = "alpha\r\nbe\x01ta\tgamma ..page ..LAYOUT 001 delta\r\n" +
                                 long_token + "\r\nZo\x89 epsilon\r\n..LAYOUT 000\r\nafter\r\n";
  const std::string utf8_list = "caf\u00E9\r\nna\u00EFve\u00A0joined\u2003apart ..LAYOUT 000 after";
  const Case cases[] = {
      {"a list of bytes",
       LexReader::Text::bytes,
       bytes_list,
       {"alpha", "beta <- be\x01ta", "gamma", "delta", std::string(39, 'x') + " <- " + long_token,
        "Zo", "epsilon"},
       {"Zo\x89"},
       bytes_list.find("..LAYOUT 000"),
       true,
       ""},
      {"a UTF-8 list",
       LexReader::Text::utf8,
       utf8_list,
       {"caf\u00E9", "na\u00EFve\u00A0joined", "apart"},
       {},
       utf8_list.find("..LAYOUT"),
       false,
       ""},
      {"a UTF-8 list that stops being UTF-8",
       LexReader::Text::utf8,
       "one\r\ntwo\r\nth\xFFree\r\n",
       {"one", "two"},
       {},
       12,  // where it stops
       false,
       "line 3 not UTF-8"},
  };
  for (const auto& c : cases) {
    for (const std::size_t piece :
         {std::size_t{1}, std::size_t{2}, std::size_t{5}, c.bytes.size()}) {
      SCOPED_TRACE(c.name + " in pieces of " + std::to_string(piece));
      testing::PieceFile file(c.bytes, piece);
      Words split;
      class Split final : public Losses {
       public:
        explicit Split(Words& words) : words_(words) {}
        void lost(const Loss& loss) override {
          if (loss.kind == LossKind::split) words_.push_back(loss.word);
        }

       private:
        Words& words_;
      } losses(split);
      FileBytes bytes(file);
      LexReader reader(bytes, c.text, losses);
      Words words;
      while (const auto word = reader.next()) {
        words.push_back(word->as_given.empty() ? word->text : word->text + " <- " + word->as_given);
      }
      EXPECT_EQ(words, c.words);
      EXPECT_EQ(split, c.split);
      EXPECT_EQ(reader.shape().words_end, c.words_end);
      EXPECT_EQ(reader.shape().ends_line, c.ends_line);
      const ListTrouble& trouble = reader.trouble();
      EXPECT_EQ(trouble ? "line " + std::to_string(trouble.line) + " not " + trouble.why : "",
                c.trouble);
    }
  }
}

TEST(ListStart, TellsEachMarkAndUnmarkedWideText) {
  using namespace std::string_literals;
  struct Case {
    std::string bytes;
    std::size_t mark;  // bytes of it
    std::string wide;  // the wide text a PERSONAL.LEX refuses; empty for none
  };
  const Case cases[] = {
      {"", 0, ""},
      {"apple", 0, ""},
      {"\xEF\xBB", 0, ""},
      {"\xEF\xBB\xBF"
       "apple",
       3, ""},
      {"\xFF\xFE"
       "a\0"s,
       2, "UTF-16"},
      {"\xFE\xFF\0"
       "a"s,
       2, "UTF-16"},
      {"\xFF\xFE\0\0"s, 4, "UTF-32"},
      {"\0\0\xFE\xFF"s, 4, "UTF-32"},
      // Without a mark: NUL in every other byte of the first line.
      {"c\0a\0f\0\xE9\0\r\0\n\0t\0h\0\x01\x01"s, 0, "UTF-16"},
      {"\0c\0a\0f\0\xE9\0\n"s, 0, "UTF-16"},
      {"c\0\0\0a\0\0\0"s, 0, "UTF-32"},
      {"\0\0\0c\0\0\0a"s, 0, "UTF-32"},
      {"c\0"s, 0, ""},             // one character shows nothing
      {"\r\0\n\0"s, 0, "UTF-16"},  // a line end is a character too
      // Bytes with a NUL among them are no wide text.
      {"ab\0cd\r\n"s, 0, ""},
      {"a\0b\0cd"s, 0, ""},
      {"\0\0\0\0"s, 0, ""},
  };
  testing::TempDir dir;
  NoLosses none;
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.bytes));
    testing::write_file(dir.file("f"), c.bytes);
    auto file = platform::host_file_system().open(dir.file("f"), platform::OpenMode::read);
    FileBytes bytes(*file);
    const auto list = open_list(bytes, nullptr, false, none);
    while (list->next()) {
    }
    EXPECT_EQ(list->shape().mark.size(), c.mark);
    EXPECT_EQ(list->trouble().kind == ListTrouble::Kind::wide_text, !c.wide.empty());
    EXPECT_EQ(list->trouble().why, c.wide);
  }
}

TEST_F(LexReaderTest, LongTokensStayWholeAndKeepTheirStart) {
  const std::string long_token = std::string(100, 'x') + "y";
  EXPECT_EQ(words_of(long_token + " next"), (Words{std::string(39, 'x'), "next"}));

  // The cleaned word is kept in full even when control bytes come first.
  const std::string late_letters = std::string(5000, '\x01') + "late";
  EXPECT_EQ(words_of(late_letters), (Words{"late"}));

  // A token far longer than the reader's chunk is one token.
  const std::string huge = "start" + std::string(100000, 'z');
  EXPECT_EQ(words_of(huge + "\r\nend"), (Words{"start" + std::string(34, 'z'), "end"}));
}

TEST_F(LexReaderTest, ReadFailureEndsTheListAndIsReported) {
  std::string bytes;
  for (int i = 0; i < 2000; ++i) bytes += "word" + std::to_string(i) + "\r\n";
  file_system.set_fault(testing::Fault{testing::Operation::read, 2});
  const Words words = words_of(bytes);
  EXPECT_TRUE(failed);
  EXPECT_LT(words.size(), 2000u);
}

// Printable runs are taken as their characters would be one by one,
// whatever comes before and after them.
TEST(CleanWord, TakesPrintableRunsAsTheirCharacters) {
  using namespace std::string_literals;
  struct Case {
    std::string name;
    std::size_t longest;
    std::vector<std::string> pieces;  // a run of printable ASCII, or one character
    std::string word;
    std::string given;  // empty when the word is the token
    bool controls_dropped;
  };
  const Case cases[] = {
      {"runs alone", 39, {"abc", "def"}, "abcdef", "", false},
      {"a control between",
       39,
       {"ab", "\x01", "cd"},
       "abcd",
       "ab\x01"
       "cd",
       true},
      {"a NUL ends the word", 39, {"ab", "\0"s, "cd"}, "ab", "ab\0cd"s, false},
      {"cut inside a run", 5, {"abc", "defg", "h"}, "abcde", "abcdefgh", false},
      {"cut where a run begins", 3, {"abc", "d"}, "abc", "abcd", false},
      {"a run that fits exactly", 6, {"\u00E9", "abcd"}, "\u00E9abcd", "", false},
      {"a character too wide after a run", 4, {"abc", "\u00E9", "d"}, "abc", "abc\u00E9d", false},
      {"the given token kept to 156 bytes",
       156,
       {"\x02", std::string(200, 'g')},
       std::string(156, 'g'),
       "\x02" + std::string(155, 'g'),
       true},
      {"a run of two-byte characters cut between them",
       5,
       {"\u00E9\u00E9\u00E9"},
       "\u00E9\u00E9",
       "\u00E9\u00E9\u00E9",
       false},
      {"the given token kept to whole characters",
       156,
       {"\x02", repeated("\u00E9", 100)},
       repeated("\u00E9", 78),
       "\x02" + repeated("\u00E9", 77),
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WordCleaner cleaner(c.longest);
    for (const auto& piece : c.pieces) {
      if (token_run(piece, TokenText::utf8) == piece.size()) {
        cleaner.add_run(piece);
      } else {
        cleaner.add(piece);
      }
    }
    EXPECT_EQ(cleaner.word(), c.word);
    EXPECT_EQ(cleaner.given(), c.given);
    EXPECT_EQ(cleaner.controls_dropped(), c.controls_dropped);
    cleaner.clear();
    EXPECT_EQ(cleaner.word(), "");
    EXPECT_EQ(cleaner.given(), "");
  }
  struct Run {
    std::string text;
    TokenText kind;
    std::size_t run;
  };
  const Run runs[] = {
      {"ab c", TokenText::bytes, 2},
      {"!~\x7F", TokenText::bytes, 2},
      {"\x80"
       "a",
       TokenText::bytes, 0},
      {"caf\x82", TokenText::bytes, 3},
      {"caf\u00E9 x", TokenText::utf8, 5},
      {"a\u0085b", TokenText::utf8, 1},            // NEL, a white space
      {"\u00E9\u20AC", TokenText::utf8, 2},        // three bytes
      {"\u00A0\u0080\u00FF", TokenText::utf8, 6},  // no-break space, C1, ÿ
      {"a\xC3", TokenText::utf8, 1},               // cut short
  };
  for (const auto& run : runs) {
    EXPECT_EQ(token_run(run.text, run.kind), run.run) << ::testing::PrintToString(run.text);
  }
}

TEST(CleanWord, KeepsPrintableBytesUpToANul) {
  using namespace std::string_literals;
  EXPECT_EQ(clean_word("a\x01"
                       "b\x1F"
                       "c"),
            "abc");
  EXPECT_EQ(clean_word("ab\0cd"s), "ab");
  EXPECT_EQ(clean_word("\x7F\x80\xFF"), "\x7F\x80\xFF");
  EXPECT_EQ(clean_word("\x1F\x20!"), " !");  // 0x20 is the first byte kept
  EXPECT_EQ(clean_word("\x01\x02"), "");
  EXPECT_EQ(clean_word(std::string(50, 'w')), std::string(39, 'w'));
}

}  // namespace
}  // namespace viruvu::wordlist
