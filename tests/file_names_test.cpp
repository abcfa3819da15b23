// Files copied off DOS disks often have lower-case names: when QN.D02 or
// PERSONAL.LEX is missing under its own name, the one file whose name
// matches it in any case is used, under its own name.

#include "tests/e2e_fixture.h"

namespace viruvu::testing {
namespace {

class FileNamesTest : public EndToEndTest {
 protected:
  std::string shown(const std::string& name) const { return shown_path(dir.path(), name); }

  // A directory that can hold names differing only in case: the test's own
  // on POSIX. A Windows program cannot make such names (Windows, and Wine,
  // find the existing name in any case), so under Wine it is one that
  // tests/wine_fixtures.sh filled from the Linux side with empty files of
  // those names, which a test then writes into under their exact names.
  Prepared twins([[maybe_unused]] const std::string& name) const {
#ifdef _WIN32
    return prepared("case-twins\\" + name);
#else
    return {.path = dir.path(), .why_not = ""};
#endif
  }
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
  const Prepared twin = twins("exact-first");
  if (twin.path.empty()) GTEST_SKIP() << twin.why_not;
  const std::string root = twin.path;
  write_file(root + "/QN.D02", model_dictionary({"exact"}));
  write_file(root + "/qn.d02", model_dictionary({"other"}));
  ASSERT_EQ(read_file(root + "/qn.d02"), model_dictionary({"other"})) << "no twins in " << root;
  ASSERT_EQ(run_viruvu({"R", root, root}, "y\n").status, 0);
  EXPECT_EQ(read_file(root + "/PERSONAL.LEX"), "exact\r\n");
  EXPECT_EQ(read_file(root + "/qn.d02"), model_dictionary({"other"}));
}

TEST_F(FileNamesTest, TwoMatchesAreRefused) {
  const Prepared twin = twins("two-matches");
  if (twin.path.empty()) GTEST_SKIP() << twin.why_not;
  const std::string root = twin.path;
  write_file(root + "/qn.d02", model_dictionary({"one"}));
  write_file(root + "/Qn.D02", model_dictionary({"two"}));
  write_file(root + "/PERSONAL.LEX", "apple\r\n");
  const std::vector<std::vector<std::string>> runs = {
      {"R", root, root}, {"W", root, root}, {"C", root}};
  for (const auto& arguments : runs) {
    const ProgramRun result = run_viruvu(arguments, "y\n");
    EXPECT_TRUE(result.out.ends_with("More than one file matches " + shown_path(root, "QN.D02") +
                                     ": " + shown_path(root, "Qn.D02") + " " +
                                     shown_path(root, "qn.d02") + "\n"))
        << result.out;
    EXPECT_EQ(result.status, 1);
  }
  EXPECT_EQ(read_file(root + "/qn.d02"), model_dictionary({"one"}));
  EXPECT_EQ(read_file(root + "/Qn.D02"), model_dictionary({"two"}));
  EXPECT_EQ(read_file(root + "/PERSONAL.LEX"), "apple\r\n");
}

TEST_F(FileNamesTest, ANewFileGetsTheUpperCaseName) {
  write_file(dir.file("qn.d02"), model_dictionary({"pear"}));
  ASSERT_EQ(run("R").status, 0);
  EXPECT_EQ(files(), (std::set<std::string>{"qn.d02", "PERSONAL.LEX"}));
}

}  // namespace
}  // namespace viruvu::testing
