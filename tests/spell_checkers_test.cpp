// The README's recipes for moving words to and from hunspell and aspell,
// step by step, judged by the real spell checkers: every word of an
// exported dictionary must then be accepted, and a checker's personal list
// must come back into QN.D02 whole.

#include <cstdio>

#include "tests/e2e_fixture.h"

namespace viruvu::testing {
namespace {

// French words, made up ones among them, so that the checkers know them
// only from the personal list; every character is in code page 850.
const std::vector<std::string> kWords = {
    "Quendr\u00E9lie",
    "v\u00E9rubi\u00E8re",
    "br\u00FBloti\u00E8re",
    "z\u00E9br\u00E2tre",
    "\u00E7\u00E0\u00EFlette",
    "\u00E9clabouss\u00FBre",
    "h\u00EAtraieux",
    "\u00EEloti\u00E8re",
    "\u00F4teli\u00E8re",
    "\u00FBbertine",
    "\u00CBlinor",
    "\u00CFsaure",
    "\u00C0rnaud",
    "\u00D9z\u00E8s",
    "abc\u00E8s",
    "na\u00EFve",
    "\u00E9l\u00E8ve",
    "for\u00EAt",
    "o\u00F9",
    "Quendr\u00E9lies",
};

// Runs a shell command; returns its standard output, or nothing when it fails.
std::optional<std::string> shell(const std::string& command) {
#ifdef _WIN32
  FILE* pipe = ::_popen(command.c_str(), "r");
#else
  FILE* pipe = ::popen(command.c_str(), "r");
#endif
  if (pipe == nullptr) return std::nullopt;
  std::string out;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
#ifdef _WIN32
  if (::_pclose(pipe) != 0) return std::nullopt;
#else
  if (::pclose(pipe) != 0) return std::nullopt;
#endif
  return out;
}

std::string quoted(const std::string& path) { return "'" + path + "'"; }

class SpellCheckersTest : public EndToEndTest {
 protected:
  void SetUp() override {
#ifdef _WIN32
    GTEST_SKIP() << "hunspell and aspell judge the recipes on Linux";
#endif
    if (!shell("hunspell -D 2>&1 | grep -q fr_FR && aspell dump dicts | grep -qx fr")) {
      GTEST_SKIP() << "hunspell with fr_FR and aspell with fr are needed (Debian packages "
                      "hunspell, hunspell-fr, aspell, aspell-fr)";
    }
    for (const auto& word : kWords) all_words += word + "\n";
    write_file(dir.file("words.txt"), all_words);
  }

  std::string d(const std::string& name) const { return quoted(dir.file(name)); }
  std::string viruvu(const std::string& option) const {
    return quoted(VIRUVU_BINARY) + " --codepage=850 -y " + option + " " + quoted(dir.path()) + " " +
           quoted(dir.path()) + " >/dev/null";
  }

  // The words the checker flags.
  std::string hunspell_flags(const std::string& personal) const {
    return shell("hunspell -d fr_FR -p " + personal + " -l < " + d("words.txt")).value_or("failed");
  }
  std::string aspell_flags(const std::string& personal) const {
    return shell("aspell --lang=fr --personal=" + personal + " list < " + d("words.txt"))
        .value_or("failed");
  }

  // QN.D02 holding the words, in code page 850.
  void write_dictionary() {
    write_file(word_list_path(), all_words);
    ASSERT_TRUE(shell(viruvu("W")));
  }

  std::string all_words;
};

TEST_F(SpellCheckersTest, HunspellAcceptsTheExportedWords) {
  write_file(dir.file("empty.dic"), "");
  ASSERT_NE(hunspell_flags(d("empty.dic")), "") << "the made-up words must be unknown at first";
  write_dictionary();
  ASSERT_TRUE(shell(viruvu("R")));
  ASSERT_TRUE(shell("tr -d '\\r' < " + d("PERSONAL.LEX") + " > " + d("personal.dic")));
  EXPECT_EQ(hunspell_flags(d("personal.dic")), "");
}

TEST_F(SpellCheckersTest, AspellAcceptsTheExportedWords) {
  write_file(dir.file("empty.pws"), "personal_ws-1.1 fr 0 utf-8\n");
  ASSERT_NE(aspell_flags(d("empty.pws")), "") << "the made-up words must be unknown at first";
  write_dictionary();
  ASSERT_TRUE(shell(viruvu("R")));
  ASSERT_TRUE(shell("{ echo personal_ws-1.1 fr 0 utf-8; tr -d '\\r' < " + d("PERSONAL.LEX") +
                    "; } > " + d("fr.pws")));
  EXPECT_EQ(aspell_flags(d("fr.pws")), "");
}

TEST_F(SpellCheckersTest, AHunspellListComesBackWhole) {
  write_file(dir.file("personal.dic"), all_words);
  ASSERT_EQ(hunspell_flags(d("personal.dic")), "");
  ASSERT_TRUE(shell("cp " + d("personal.dic") + " " + d("PERSONAL.LEX")));
  ASSERT_TRUE(shell(viruvu("W")));
  ASSERT_TRUE(shell(viruvu("R")));
  EXPECT_EQ(shell("tr -d '\\r' < " + d("PERSONAL.LEX") + " | sort"),
            shell("sort " + d("personal.dic")));
}

TEST_F(SpellCheckersTest, AnAspellListComesBackWhole) {
  write_file(dir.file("fr.pws"), "personal_ws-1.1 fr 20 utf-8\n" + all_words);
  ASSERT_EQ(aspell_flags(d("fr.pws")), "");
  ASSERT_TRUE(shell("tail -n +2 " + d("fr.pws") + " > " + d("PERSONAL.LEX")));
  ASSERT_TRUE(shell(viruvu("W")));
  ASSERT_TRUE(shell(viruvu("R")));
  EXPECT_EQ(shell("tr -d '\\r' < " + d("PERSONAL.LEX") + " | sort"),
            shell("tail -n +2 " + d("fr.pws") + " | sort"));
}

}  // namespace
}  // namespace viruvu::testing
