// Damaged dictionaries as a user meets them: C checks one and names each
// fault, --salvage lists the words it still holds, a merge never builds on
// one, and a plain export goes on as it always has, naming the first fault
// it met on standard error.

#include "tests/e2e_fixture.h"

namespace viruvu::testing {
namespace {

const std::string kChecking = "Checking the personal dictionary...\n";
const std::string kReading = "Reading the personal dictionary...\n";

// The 22 bytes of an entry holding `text`.
std::string entry_of(const std::string& text) {
  std::string bytes = text;
  bytes.resize(22, '\0');
  return bytes;
}

std::string with_entry(std::string dictionary, int n, const std::string& text) {
  return dictionary.replace(512 + 22 * n, 22, entry_of(text));
}

// 30 words, w0000 to w0029, in two blocks, with damage: sector 1 (bytes 512
// to 1023, entries 0 to 23) zeroed; in block 1 a repeat of a lost word out
// of its place, an entry below the low marker, a repeat, and a word in code
// page 850 out of its place.
std::string damaged_dictionary() {
  std::string bytes = model_dictionary(numbered_words(30));
  bytes.replace(512, 512, std::string(512, '\0'));
  bytes = with_entry(bytes, 25, "w0002");
  bytes = with_entry(bytes, 27,
                     "\x01"
                     "bad");
  bytes = with_entry(bytes, 28, "w0025");
  return with_entry(bytes, 29, "caf\x82");
}

const std::string kLostSector =
    "Blocks 0-1, entries 0-23, offset 512: a lost sector: all its 512 bytes are 0x00\n";
const std::string kBelowLowMarker =
    "Block 1, entry 27, offset 1106: no word: it holds a byte below 0x20 in its text\n";

class DamagedDictionaryTest : public EndToEndTest {
 protected:
  ProgramRun check(const std::vector<std::string>& options = {}, const std::string& letter = "C") {
    std::vector<std::string> arguments = options;
    arguments.insert(arguments.end(), {letter, dir.path()});
    return run_viruvu(arguments);
  }

  ProgramRun run_with(std::vector<std::string> options, const std::string& letter) {
    options.insert(options.end(), {"-y", letter, dir.path(), dir.path()});
    return run_viruvu(options);
  }

  std::string damaged_reason() const {
    return "viruvu: " + system_dictionary_path() +
           ": it is damaged; viruvu --salvage R recovers its words\n";
  }
};

TEST_F(DamagedDictionaryTest, ACheckFindsASoundDictionarySoundAndChangesNothing) {
  struct Case {
    int words;
    std::string line;
  };
  const Case cases[] = {
      {0, "The dictionary is sound: no words in 1 block.\n"},
      {1, "The dictionary is sound: 1 word in 1 block.\n"},
      {22, "The dictionary is sound: 22 words in 2 blocks.\n"},
      {2919, "The dictionary is sound: 2919 words in 127 blocks.\n"},
  };
  for (const auto& c : cases) {
    write_file(dictionary_path(), model_dictionary(numbered_words(c.words)));
    // Only the letter's first character counts; no question is asked, and
    // further arguments are ignored.
    for (const std::string letter : {"C", "c", "check"}) {
      SCOPED_TRACE(letter + " " + std::to_string(c.words));
      const ProgramRun run = run_viruvu({letter, dir.path(), "ignored"});
      EXPECT_EQ(run.out, kBanner + kChecking + c.line);
      EXPECT_EQ(run.err, "");
      EXPECT_EQ(run.status, 0);
    }
    EXPECT_EQ(dictionary(), model_dictionary(numbered_words(c.words)));
    EXPECT_EQ(files(), std::set<std::string>{"QN.D02"});
  }
}

TEST_F(DamagedDictionaryTest, ACheckNamesEachFaultAndEndsWithStatusOne) {
  write_file(dictionary_path(), damaged_dictionary());
  const ProgramRun run = check();
  EXPECT_EQ(run.out,
            kBanner + kChecking + kLostSector +
                "Block 1, entry 25, offset 1062: \"w0002\" sorts before \"w0023\", the word "
                "before it\n" +
                kBelowLowMarker +
                "Block 1, entry 29, offset 1150: \"caf\\x82\" sorts before \"w0025\", the word "
                "before it\n"
                "The dictionary is damaged: 4 faults.\n");
  EXPECT_EQ(run.err, damaged_reason());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(dictionary(), damaged_dictionary());
  EXPECT_EQ(files(), std::set<std::string>{"QN.D02"});

  // With a code page, words are shown as its characters.
  EXPECT_NE(check({"-c", "850"}).out.find("\"café\" sorts before \"w0025\""), std::string::npos);
}

TEST_F(DamagedDictionaryTest, ACheckOfDamageInTheHeaderAndAtTheEnd) {
  std::string bytes = model_dictionary({"apple", "pear"});
  bytes[509] = '\x20';
  bytes.replace(510, 2, std::string("\x00\x07", 2));
  bytes += "appended";
  write_file(dictionary_path(), bytes);
  const ProgramRun run = check();
  EXPECT_EQ(run.out, kBanner + kChecking +
                         "Header, offset 509: the entry size is 32, not 22\n"
                         "Header, offset 510: the count is 7 entries, not 4: 2 words and the two "
                         "markers\n"
                         "Block 1, offset 1018: 8 bytes follow the last block\n"
                         "The dictionary is damaged: 3 faults.\n");
  EXPECT_EQ(run.status, 1);

  write_file(dictionary_path(), "not a dictionary");
  EXPECT_EQ(check().out, kBanner + kChecking +
                             "Header, offset 16: the file ends here, inside its header\n"
                             "The dictionary is damaged: 1 fault.\n");
}

TEST_F(DamagedDictionaryTest, ACheckOfNoDictionarySaysWhy) {
  const ProgramRun run = check();
  EXPECT_EQ(run.out, kBanner + "Can't open " + shown_dictionary_path() + "\n");
  EXPECT_EQ(run.err, "viruvu: " + system_dictionary_path() + ": " + kNoSuchFile + "\n");
  EXPECT_EQ(run.status, 1);
  // Without qnpath, the usage text.
  const ProgramRun usage = run_viruvu({"C"});
  EXPECT_EQ(usage.out, kBanner + kUsage);
  EXPECT_EQ(usage.status, 1);
}

TEST_F(DamagedDictionaryTest, ASalvageListsEveryWordLeftWithAnyOptionOfAnExport) {
  const std::string list = dir.file("words.dic");
  struct Case {
    std::string name;
    std::vector<std::string> options;
    std::string old_list;  // PERSONAL.LEX before, when there is one
    std::string out;       // after "Reading the personal dictionary..."
    std::string path;      // the list written
    std::string written;
  };
  const std::string places = kLostSector + kBelowLowMarker + "Repeated, kept once: w0025\n";
  const std::string recovered = "5 words recovered, 2 damaged places skipped.\n";
  const Case cases[] = {
      {"plain",
       {"--salvage"},
       "",
       places + recovered,
       word_list_path(),
       "caf\x82\r\nw0002\r\nw0023\r\nw0025\r\nw0029\r\n"},
      {"in UTF-8",
       {"--salvage", "-c", "850"},
       "",
       places + recovered,
       word_list_path(),
       "caf\u00e9\r\nw0002\r\nw0023\r\nw0025\r\nw0029\r\n"},
      {"as a hunspell list of its own name",
       {"--salvage", "-f", "hunspell", "-l", list},
       "",
       places + recovered,
       list,
       "caf\u00e9\nw0002\nw0023\nw0025\nw0029\n"},
      {"merged into a list",
       {"--salvage", "-m"},
       "w0023\r\nnew\r\n",
       places + recovered + "4 words added, 1 already there.\n",
       word_list_path(),
       "w0023\r\nnew\r\ncaf\x82\r\nw0002\r\nw0025\r\nw0029\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(word_list_path());
    std::filesystem::remove(list);
    write_file(dictionary_path(), damaged_dictionary());
    if (!c.old_list.empty()) write_file(word_list_path(), c.old_list);
    std::vector<std::string> arguments = c.options;
    arguments.insert(arguments.end(), {"-y", "R", dir.path()});
    if (c.path != list) arguments.push_back(dir.path());
    const ProgramRun run = run_viruvu(arguments);
    EXPECT_EQ(run.out.substr(run.out.find(kReading) + kReading.size()), c.out);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(read_file(c.path), c.written);
    EXPECT_EQ(dictionary(), damaged_dictionary()) << "the dictionary itself never changes";
  }
}

TEST_F(DamagedDictionaryTest, ADrySalvageWritesNothing) {
  write_file(dictionary_path(), damaged_dictionary());
  const ProgramRun run = run_viruvu({"--salvage", "-n", "R", dir.path(), dir.path()});
  EXPECT_EQ(run.out, "Dry run: no file will be changed.\n" + kBanner + kReading + kLostSector +
                         kBelowLowMarker +
                         "Repeated, kept once: w0025\n"
                         "5 words recovered, 2 damaged places skipped.\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(files(), std::set<std::string>{"QN.D02"});
}

TEST_F(DamagedDictionaryTest, AnImportOfTheSalvagedListGivesASoundDictionary) {
  write_file(dictionary_path(), damaged_dictionary());
  ASSERT_EQ(run_with({"--salvage"}, "R").status, 0);
  ASSERT_EQ(run("W").status, 0);
  EXPECT_EQ(dictionary(), model_dictionary({"caf\x82", "w0002", "w0023", "w0025", "w0029"}));
  const ProgramRun checked = check();
  EXPECT_EQ(checked.out, kBanner + kChecking + "The dictionary is sound: 5 words in 1 block.\n");
  EXPECT_EQ(checked.status, 0);
}

TEST_F(DamagedDictionaryTest, NoMergeBuildsOnADamagedDictionary) {
  struct Case {
    std::string name;
    std::string dictionary;
    std::string fault;  // the line that names the first fault
  };
  const std::string two = model_dictionary({"abc", "dog"});
  const Case cases[] = {
      {"an entry below the low marker",
       with_entry(two, 1,
                  "\x01"
                  "abc"),
       "Block 0, entry 1, offset 534: no word: it holds a byte below 0x20 in its text"},
      {"repeats apart", with_entry(model_dictionary({"cat", "dog", "eel"}), 3, "cat"),
       "Block 0, entry 3, offset 578: \"cat\" sorts before \"dog\", the word before it"},
      {"words out of order", with_entry(with_entry(two, 1, "dog"), 2, "abc"),
       "Block 0, entry 2, offset 556: \"abc\" sorts before \"dog\", the word before it"},
      {"an entry led by 0xFE",
       with_entry(two, 2,
                  "\xFE"
                  "dog"),
       "Block 0, entry 2, offset 556: no word: it begins with a byte of 0xFD or above"},
      {"cut short", two.substr(0, 700),
       "Block 0, entry 8, offset 700: the file ends here, 188 bytes into the block"},
  };
  const std::string refusal = "The personal dictionary is damaged: no merge builds on it.\n";
  const std::string reason = "viruvu: " + system_dictionary_path() +
                             ": it is damaged: viruvu C names every fault, viruvu --salvage R "
                             "recovers its words\n";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    write_file(dictionary_path(), c.dictionary);
    write_file(word_list_path(), "cat\r\n");
    const ProgramRun import = run_with({"-m"}, "W");
    // The refusal needs no answer: it comes before the question.
    EXPECT_EQ(import.out, kBanner + c.fault + "\n" + refusal);
    EXPECT_EQ(import.err, reason);
    EXPECT_EQ(import.status, 1);
    const ProgramRun exported = run_with({"-m"}, "R");
    EXPECT_EQ(exported.out, kBanner + c.fault + "\n" + refusal);
    EXPECT_EQ(exported.status, 1);
    EXPECT_EQ(dictionary(), c.dictionary);
    EXPECT_EQ(word_list(), "cat\r\n");
    // Nor onto a list that is not there yet.
    std::filesystem::remove(word_list_path());
    EXPECT_EQ(run_with({"-m"}, "R").status, 1);
    EXPECT_EQ(files(), std::set<std::string>{"QN.D02"});
  }
}

TEST_F(DamagedDictionaryTest, APlainExportKeepsItsOutputAndNamesTheFirstFaultOnStandardError) {
  struct Case {
    std::string name;
    std::string dictionary;
    std::string list;
    std::string count;
    std::string fault;
  };
  // Of three blocks, the second and the third swapped: the listing reads
  // the words of the third, up to its high marker, and the second's stay
  // behind it.
  std::string swapped = model_dictionary(numbered_words(50));
  swapped = swapped.substr(0, 1018) + swapped.substr(1524, 506) + swapped.substr(1018, 506);
  std::string swapped_list;
  for (int i = 0; i < 50; ++i) {
    if (i < 22 || i >= 45) swapped_list += "w" + std::to_string(10000 + i).substr(1) + "\r\n";
  }
  const Case cases[] = {
      {"two blocks swapped", swapped, swapped_list, "There are   27 words in the dictionary.\n",
       "block 2, offset 1524: 506 bytes follow the last block; the listing ended at the high "
       "marker, with more than empty entries after it: viruvu --salvage R recovers any words "
       "there"},
      {"words out of order", with_entry(model_dictionary({"apple", "fig", "pear"}), 1, "grape"),
       "grape\r\nfig\r\npear\r\n", "There are    3 words in the dictionary.\n",
       "block 0, entry 2, offset 556: \"fig\" sorts before \"grape\", the word before it"},
      {"an entry below the low marker",
       with_entry(model_dictionary({"abc", "dog"}), 1,
                  "\x01"
                  "abc"),
       "\x01"
       "abc\r\ndog\r\n",
       "There are    2 words in the dictionary.\n",
       "block 0, entry 1, offset 534: no word: it holds a byte below 0x20 in its text"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    write_file(dictionary_path(), c.dictionary);
    const ProgramRun run = run_viruvu({"R", dir.path(), dir.path()}, "y\n");
    EXPECT_EQ(run.out, kBanner + kExportPrompt + kReading + c.count);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(word_list(), c.list);
    EXPECT_EQ(run.err, "viruvu: " + system_dictionary_path() + ": damaged: " + c.fault +
                           " (viruvu C names every fault)\n");
  }
}

TEST_F(DamagedDictionaryTest, ASalvageGoesWithAnExportOnly) {
  write_file(dictionary_path(), model_dictionary({"apple"}));
  for (const std::string letter : {"W", "C"}) {
    const ProgramRun run = run_viruvu({"--salvage", letter, dir.path(), dir.path()});
    EXPECT_EQ(run.out, kBanner +
                           "\nInvalid option entered.\n"
                           "--salvage goes with R: it lists the words of a damaged dictionary.\n" +
                           kUsage);
    EXPECT_EQ(run.status, 1);
  }
  EXPECT_EQ(files(), std::set<std::string>{"QN.D02"});
}

}  // namespace
}  // namespace viruvu::testing
