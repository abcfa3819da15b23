#include "wordlist/word_list_reader.h"

#include <gtest/gtest.h>

#include "testing/faulty_file_system.h"
#include "testing/temp_dir.h"
#include "wordlist/clean_word.h"

namespace viruvu::wordlist {
namespace {

using Words = std::vector<std::string>;

class WordListReaderTest : public ::testing::Test {
 protected:
  // The words a word list holding `bytes` yields.
  Words words_of(const std::string& bytes) {
    testing::write_file(path, bytes);
    auto file = file_system.open(path, platform::OpenMode::read);
    WordListReader reader(*file);
    Words words;
    while (auto word = reader.next_word()) words.push_back(*word);
    EXPECT_FALSE(reader.next_word());  // the end stays the end
    failed = reader.failed();
    return words;
  }

  testing::TempDir dir;
  std::string path = dir.file("PERSONAL.LEX");
  testing::FaultyFileSystem file_system{platform::host_file_system()};
  bool failed = false;
};

TEST_F(WordListReaderTest, CutsTokensAndAppliesTheLayoutRules) {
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

TEST_F(WordListReaderTest, LongTokensStayWholeAndKeepTheirStart) {
  const std::string long_token = std::string(100, 'x') + "y";
  EXPECT_EQ(words_of(long_token + " next"), (Words{std::string(kMaxWordBytes, 'x'), "next"}));

  // The cleaned word is kept in full even when control bytes come first.
  const std::string late_letters = std::string(5000, '\x01') + "late";
  EXPECT_EQ(words_of(late_letters), (Words{"late"}));

  // A token far longer than the reader's chunk is one token.
  const std::string huge = "start" + std::string(100000, 'z');
  EXPECT_EQ(words_of(huge + "\r\nend"),
            (Words{"start" + std::string(kMaxWordBytes - 5, 'z'), "end"}));
}

TEST_F(WordListReaderTest, ReadFailureEndsTheListAndIsReported) {
  std::string bytes;
  for (int i = 0; i < 2000; ++i) bytes += "word" + std::to_string(i) + "\r\n";
  file_system.set_fault(testing::Fault{testing::Operation::read, 2});
  const Words words = words_of(bytes);
  EXPECT_TRUE(failed);
  EXPECT_LT(words.size(), 2000u);
}

TEST(CleanWord, KeepsPrintableBytesUpToANul) {
  using namespace std::string_literals;
  EXPECT_EQ(clean_word("a\x01"
                       "b\x1F"
                       "c"),
            "abc");
  EXPECT_EQ(clean_word("ab\0cd"s), "ab");
  EXPECT_EQ(clean_word("\x7F\x80\xFF"), "\x7F\x80\xFF");
  EXPECT_EQ(clean_word("\x01\x02"), "");
  EXPECT_EQ(clean_word(std::string(50, 'w')), std::string(kMaxWordBytes, 'w'));
}

}  // namespace
}  // namespace viruvu::wordlist
