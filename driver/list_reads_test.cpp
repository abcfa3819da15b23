// The word list a run reads is opened once, and its bytes are read once:
// the format's guess (its header, mark, checksum line and name), its
// charset and its words come from one opening and one pass over its bytes,
// for an import of every format with and without --format, and for a
// merge onto every format, which may pass over them once more, through the
// same opening, to copy them; the lock and the replacement of a list take
// that opening too. Counted through the file system's seam.

#include <gtest/gtest.h>

#include "driver/viruvu.h"
#include "testing/counting_file_system.h"
#include "testing/dictionary_model.h"
#include "testing/memory_file_system.h"
#include "testing/scripted_console.h"
#include "testing/streams_apart.h"
#include "testing/temp_dir.h"
#include "testing/word_lists.h"

namespace viruvu::driver {
namespace {

using namespace std::string_literals;

// Lines enough for several of the reader's chunks.
constexpr int kLines = 2000;

std::string lines(const std::string& end) {
  std::string text;
  for (const auto& word : testing::numbered_words(kLines)) text += word + end;
  return text;
}

std::string utf16_le(const std::string& ascii) {
  std::string wide;
  for (const char c : ascii) wide += std::string(1, c) + '\0';
  return wide;
}

struct List {
  std::string name;
  std::vector<std::string> format;  // --format and its language, when given
  std::string bytes;
};

// Each program's list, as its program writes it, long; without --format,
// each tells its format by what it holds, or by its name.
std::vector<List> lists() {
  return {
      {"PERSONAL.LEX", {}, lines("\r\n") + "caf\x82\r\n..LAYOUT 000\r\nafter\r\n"},
      {"hunspell.txt", {"-f", "hunspell"}, "*forbidden\nmodel/chat\n" + lines("\n")},
      {".hunspell_fr", {}, "*forbidden\n" + lines("\n")},
      {"fr.pws",
       {"-f", "aspell", "--lang", "fr"},
       "personal_ws-1.1 fr 3 \n" + lines("\n") + "\xE9l\xE8ve\n"},
      {"latin1.txt", {}, "personal_ws-1.1 fr 3 \n" + lines("\n") + "\xE9l\xE8ve\n"},
      {"de.pws", {}, "personal_ws-1.1 de 2 \n" + lines("\n") + "Stra\u00DFe\n"},
      {"standard.dic", {}, "OOoUserDict1\nlang: fr-FR\ntype: positive\n---\n" + lines("\n")},
      {"CUSTOM.DIC", {}, lines("\r\n") + "caf\xE9\r\n"},
      {"UTF8.DIC", {"-f", "word"}, "caf\u00E9\r\n" + lines("\r\n")},
      {"UNICODE.DIC", {}, "\xFF\xFE"s + utf16_le(lines("\r\n"))},
      {"fr.dic", {"-f", "enchant"}, "# comment\n" + lines("\n")},
      {"persdict.dat", {}, lines("\r\n")},
      {"sums.txt", {}, lines("\n") + "checksum_v1 = 1714a69c12ebe189bddfd3af20c77f85"},
  };
}

class ListReadsTest : public ::testing::Test {
 protected:
  // A run with the list `list` (`-l -` and standard input when `from_input`).
  void run(const List& list, const std::string& letter, bool merge, bool from_input = false) {
    write_file(dir.file("QN.D02"), testing::model_dictionary({"Zeta", "w0002", "w0003"}));
    write_file(dir.file(list.name), list.bytes);
    streams.standard_input = from_input ? list.bytes : "";
    std::vector<std::string> arguments = {"viruvu", "-y"};
    if (merge) arguments.push_back("-m");
    arguments.insert(arguments.end(), list.format.begin(), list.format.end());
    const bool lex = list.name == "PERSONAL.LEX" && !from_input;
    if (!lex) arguments.insert(arguments.end(), {"-l", from_input ? "-" : dir.file(list.name)});
    arguments.insert(arguments.end(), {letter, dir.path()});
    if (lex) arguments.push_back(dir.path());
    counting.opens.clear();
    counting.bytes_read.clear();
    counting.replaced_by_name.clear();
    testing::ScriptedConsole console("");
    ASSERT_EQ(run_viruvu(arguments, console, counting), 0) << console.output() << console.errors();
  }

  static void write_file(const std::string& path, const std::string& bytes) {
    testing::write_file(path, bytes);
  }

  // How often the list `name` was opened: by the run, by its lock, or by
  // its replacement, where it did not take the run's opening.
  int openings(const std::string& name) const {
    return of(counting.opens, name) + of(counting.replaced_by_name, name);
  }

  // The count of every path that ends with `name`.
  template <typename Count>
  static Count of(const std::map<std::string, Count>& counts, const std::string& name) {
    Count total = 0;
    for (const auto& [path, count] : counts) {
      if (path.ends_with(name)) total += count;
    }
    return total;
  }

  testing::TempDir dir;
  testing::MemoryFileSystem streams;
  testing::StreamsApart host{platform::host_file_system(), streams};
  testing::CountingFileSystem counting{host};
};

TEST_F(ListReadsTest, AnImportOpensItsListOnceAndReadsEachByteOnce) {
  for (const List& list : lists()) {
    SCOPED_TRACE(list.name);
    run(list, "W", false);
    EXPECT_EQ(of(counting.opens, list.name), 1);
    EXPECT_EQ(of(counting.bytes_read, list.name), list.bytes.size());
    run(list, "W", true);
    EXPECT_EQ(of(counting.opens, list.name), 1);
    EXPECT_EQ(of(counting.bytes_read, list.name), list.bytes.size());
  }
}

TEST_F(ListReadsTest, StandardInputsCopyIsReadOnce) {
  for (const List& list : lists()) {
    SCOPED_TRACE(list.name);
    run(list, "W", false, true);
    EXPECT_EQ(of(counting.opens, list.name), 0);
    EXPECT_EQ(counting.opens["-"], 1);
    EXPECT_EQ(counting.bytes_read["-"], list.bytes.size());
  }
}

// Read once for its words, and at most once more to be copied; its lock
// and its replacement take the same opening.
TEST_F(ListReadsTest, AMergeOntoAListOpensItOnce) {
  for (const List& list : lists()) {
    SCOPED_TRACE(list.name);
    run(list, "R", true);
    EXPECT_EQ(openings(list.name), 1);
    EXPECT_GE(of(counting.bytes_read, list.name), list.bytes.size());
    EXPECT_LE(of(counting.bytes_read, list.name), 2 * list.bytes.size());
  }
}

// Read only for what tells its format, when --format does not.
TEST_F(ListReadsTest, AnExportOntoAListOpensItOnce) {
  for (const List& list : lists()) {
    SCOPED_TRACE(list.name);
    run(list, "R", false);
    EXPECT_EQ(openings(list.name), 1);
    EXPECT_LE(of(counting.bytes_read, list.name), list.bytes.size());
  }
}

}  // namespace
}  // namespace viruvu::driver
