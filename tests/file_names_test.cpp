// Files copied off DOS disks often have lower-case names: when QN.D02 or
// PERSONAL.LEX is missing under its own name, the one file whose name
// matches it in any case is used, under its own name.

#include "tests/e2e_fixture.h"

namespace viruvu::testing {
namespace {

#ifdef _WIN32
// Windows, too, finds a file whatever the case of its name, and keeps a
// name's own case when it replaces the file.
constexpr const char* kOneNameInAnyCase = "a Windows directory holds one name in any case";
#endif

class FileNamesTest : public EndToEndTest {
 protected:
  std::string shown(const std::string& name) const { return shown_path(dir.path(), name); }
};

TEST_F(FileNamesTest, ALowerCaseDictionaryIsReadAndReplacedUnderItsOwnName) {
  write_file(dir.file("qn.d02"), model_dictionary({"pear"}));
  ASSERT_EQ(run("R").status, 0);
  EXPECT_EQ(word_list(), "pear\r\n");

  write_file(word_list_path(), "apple\r\nplum\r\n");
  ASSERT_EQ(run("W").status, 0);
  EXPECT_EQ(read_file(dir.file("qn.d02")), model_dictionary({"apple", "plum"}));
  EXPECT_EQ(files(), (std::set<std::string>{"qn.d02", "PERSONAL.LEX"}));
}

TEST_F(FileNamesTest, ALowerCaseWordListIsReadAndReplacedUnderItsOwnName) {
  write_file(dir.file("personal.lex"), "pear\r\n");
  ASSERT_EQ(run("W").status, 0);
  EXPECT_EQ(dictionary(), model_dictionary({"pear"}));

  write_file(dictionary_path(), model_dictionary({"apple"}));
  ASSERT_EQ(run("R").status, 0);
  EXPECT_EQ(read_file(dir.file("personal.lex")), "apple\r\n");
  EXPECT_EQ(files(), (std::set<std::string>{"QN.D02", "personal.lex"}));
}

TEST_F(FileNamesTest, TheExactNameComesFirst) {
#ifdef _WIN32
  GTEST_SKIP() << kOneNameInAnyCase;
#endif
  write_file(dictionary_path(), model_dictionary({"exact"}));
  write_file(dir.file("qn.d02"), model_dictionary({"other"}));
  ASSERT_EQ(run("R").status, 0);
  EXPECT_EQ(word_list(), "exact\r\n");
}

TEST_F(FileNamesTest, TwoMatchesAreRefused) {
#ifdef _WIN32
  GTEST_SKIP() << kOneNameInAnyCase;
#endif
  write_file(dir.file("qn.d02"), model_dictionary({"one"}));
  write_file(dir.file("Qn.D02"), model_dictionary({"two"}));
  write_file(word_list_path(), "apple\r\n");
  for (const std::string option : {"R", "W"}) {
    const ProgramRun result = run(option);
    EXPECT_TRUE(result.out.ends_with("More than one file matches " + shown("QN.D02") + ": " +
                                     shown("Qn.D02") + " " + shown("qn.d02") + "\n"))
        << result.out;
    EXPECT_EQ(result.status, 1);
  }
  EXPECT_EQ(read_file(dir.file("qn.d02")), model_dictionary({"one"}));
  EXPECT_EQ(read_file(dir.file("Qn.D02")), model_dictionary({"two"}));
  EXPECT_EQ(word_list(), "apple\r\n");
}

TEST_F(FileNamesTest, ANewFileGetsTheUpperCaseName) {
  write_file(dir.file("qn.d02"), model_dictionary({"pear"}));
  ASSERT_EQ(run("R").status, 0);
  EXPECT_EQ(files(), (std::set<std::string>{"qn.d02", "PERSONAL.LEX"}));
}

}  // namespace
}  // namespace viruvu::testing
