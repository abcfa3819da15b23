// Damaged dictionaries as a user meets them: C checks one and names each
// fault, --salvage lists the words it still holds and names those it
// doubts, a merge never builds on one, and a plain export goes on as it
// always has, naming the first fault it met on standard error, unless it
// would stop short of words: then it fails.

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
// The words out of their place, named as the salvage lists them; the first
// as `cafe` shows it.
std::string doubts_and_repeat(const std::string& cafe) {
  return "Doubtful, kept: " + cafe +
         " (block 1, entry 29, offset 1150: it sorts before \"w0025\", the word before it)\n"
         "Doubtful, kept: w0002 (block 1, entry 25, offset 1062: it sorts before \"w0023\", the "
         "word before it)\n"
         "Repeated, kept once: w0025\n";
}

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
  const std::string places = kLostSector + kBelowLowMarker;
  const std::string recovered =
      "5 words recovered, 2 of them doubtful, 2 damaged places skipped.\n";
  const Case cases[] = {
      {"plain",
       {"--salvage"},
       "",
       places + doubts_and_repeat("caf\\x82") + recovered,
       word_list_path(),
       "caf\x82\r\nw0002\r\nw0023\r\nw0025\r\nw0029\r\n"},
      {"in UTF-8",
       {"--salvage", "-c", "850"},
       "",
       places + doubts_and_repeat("caf\u00e9") + recovered,
       word_list_path(),
       "caf\u00e9\r\nw0002\r\nw0023\r\nw0025\r\nw0029\r\n"},
      {"as a hunspell list of its own name",
       {"--salvage", "-f", "hunspell", "-l", list},
       "",
       places + doubts_and_repeat("caf\u00e9") + recovered,
       list,
       "caf\u00e9\nw0002\nw0023\nw0025\nw0029\n"},
      {"merged into a list",
       {"--salvage", "-m"},
       "w0023\r\nnew\r\n",
       places + doubts_and_repeat("caf\\x82") + recovered + "4 words added, 1 already there.\n",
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
                         kBelowLowMarker + doubts_and_repeat("caf\\x82") +
                         "5 words recovered, 2 of them doubtful, 2 damaged places skipped.\n");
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
  const std::string two = model_dictionary({"abc", "dog"});
  const Case cases[] = {
      {"words out of order", with_entry(model_dictionary({"apple", "fig", "pear"}), 1, "grape"),
       "grape\r\nfig\r\npear\r\n", "There are    3 words in the dictionary.\n",
       "block 0, entry 2, offset 556: \"fig\" sorts before \"grape\", the word before it"},
      {"an entry below the low marker",
       with_entry(two, 1,
                  "\x01"
                  "abc"),
       "\x01"
       "abc\r\ndog\r\n",
       "There are    2 words in the dictionary.\n",
       "block 0, entry 1, offset 534: no word: it holds a byte below 0x20 in its text"},
      // As old transfer programs padded a file: no word there.
      {"padding after the last block", two + std::string(128, '\x1A'), "abc\r\ndog\r\n",
       "There are    2 words in the dictionary.\n",
       "block 1, offset 1018: 128 bytes follow the last block"},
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

// An export that would end at a high marker with words after it, in its
// block or in the blocks that follow, fails: a list without those words
// would lose them at the next import. The old list stays.
TEST_F(DamagedDictionaryTest, APlainExportThatWouldStopShortOfWordsFails) {
  struct Case {
    std::string name;
    std::string dictionary;
    std::string errors;  // after "viruvu: PATH: "
  };
  // Of three blocks, the second and the third swapped: the listing would
  // end at the high marker in the second, the words of the third after it.
  std::string swapped = model_dictionary(numbered_words(50));
  swapped = swapped.substr(0, 1018) + swapped.substr(1524, 506) + swapped.substr(1018, 506);
  // One byte of entry 60 of 100 rotted to 0xFD, as the high marker begins.
  std::string rotted = model_dictionary(numbered_words(100));
  rotted[512 + 22 * 60] = '\xFD';
  const std::string words_follow =
      ": words follow the high marker, which ended the listing before them: viruvu C names every "
      "fault, viruvu --salvage R recovers its words\n";
  const Case cases[] = {
      {"two blocks swapped", swapped,
       "block 2, offset 1524: 506 bytes follow the last block" + words_follow},
      {"a byte rotted to 0xFD", rotted,
       "damaged: block 2, entry 60, offset 1832: no word: it begins with a byte of 0xFD or above "
       "(viruvu C names every fault)\nviruvu: " +
           system_dictionary_path() +
           ": block 2, entry 61, offset 1854: after the high marker, yet not empty" + words_follow},
      {"a word appended", model_dictionary({"abc", "dog"}) + entry_of("zebra"),
       "block 1, offset 1018: 22 bytes follow the last block" + words_follow},
      // Entry 0 is the low marker's, before the words a listing gives.
      {"the first two blocks swapped",
       swapped.substr(0, 512) + swapped.substr(1018, 506) + swapped.substr(512, 506) +
           swapped.substr(1524),
       "block 0, entry 0, offset 512: the low marker is damaged: a word stands there, before the "
       "words a listing gives: viruvu C names every fault, viruvu --salvage R recovers its "
       "words\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    write_file(dictionary_path(), c.dictionary);
    write_file(word_list_path(), "the old list\r\n");
    const ProgramRun run = run_viruvu({"R", dir.path(), dir.path()}, "y\n");
    EXPECT_EQ(run.out, kBanner + kExportPrompt + kReading +
                           "Unexpected error reading personal dictionary.\n");
    EXPECT_EQ(run.err, "viruvu: " + system_dictionary_path() + ": " + c.errors);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(word_list(), "the old list\r\n");
    EXPECT_EQ(files(), (std::set<std::string>{"QN.D02", "PERSONAL.LEX"}));
    // The salvage is the way to every word.
    EXPECT_EQ(run_with({"--salvage"}, "R").status, 0);
    EXPECT_NE(word_list(), "the old list\r\n");
  }
}

// A file with no dictionary in it gives a salvage nothing to recover: it
// fails, and the list stays as it was.
TEST_F(DamagedDictionaryTest, ASalvageOfAFileWithoutADictionaryFails) {
  struct Case {
    std::string name;
    std::string bytes;
    std::string skipped;  // the lines of the places passed over
    std::string reason;   // after "viruvu: PATH: "
  };
  const std::string no_dictionary = ": it holds no dictionary, nothing to salvage\n";
  const Case cases[] = {
      {"empty", "", "Header, offset 0: the file ends here, inside its header\n",
       "header, offset 0: the file ends here, inside its header" + no_dictionary},
      {"too short for a header", std::string(300, 'x'),
       "Header, offset 300: the file ends here, inside its header\n",
       "header, offset 300: the file ends here, inside its header" + no_dictionary},
      {"a header and no block", model_dictionary({}).substr(0, 520),
       "Block 0, entry 0, offset 520: the file ends here, 8 bytes into the block\n",
       "block 0, entry 0, offset 520: the file ends here, 8 bytes into the block" + no_dictionary},
      {"all zeros", std::string(2030, '\0'),
       "Blocks 0-2, entries 0-68, offset 512: 3 lost sectors in a row: all their 1518 bytes are "
       "0x00\nBlock 3, entry 69, offset 2030: the words have no high marker to end them\n",
       "blocks 0-2, entries 0-68, offset 512: 3 lost sectors in a row: all their 1518 bytes are "
       "0x00" +
           no_dictionary},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    write_file(dictionary_path(), c.bytes);
    write_file(word_list_path(), "the old list\r\n");
    const ProgramRun run = run_with({"--salvage"}, "R");
    EXPECT_EQ(run.out, kBanner + kExportPrompt + "y\n" + kReading + c.skipped +
                           "Unexpected error reading personal dictionary.\n");
    EXPECT_EQ(run.err, "viruvu: " + system_dictionary_path() + ": " + c.reason);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(word_list(), "the old list\r\n");
    EXPECT_EQ(files(), (std::set<std::string>{"QN.D02", "PERSONAL.LEX"}));
  }
}

// A huge file, all zeros after its words, as a sparse file reads: the runs
// read no more than the 127 blocks a dictionary can have, and name the rest
// once.
TEST_F(DamagedDictionaryTest, AHugeFileIsReadNoFurtherThanADictionaryGoes) {
  write_file(dictionary_path(), model_dictionary(numbered_words(50)));
  std::filesystem::resize_file(dictionary_path(), std::uint64_t{1} << 30);
  const std::string after = "1073739794 bytes follow the last block";

  const ProgramRun salvaged = run_with({"--salvage"}, "R");
  EXPECT_EQ(salvaged.out.substr(salvaged.out.find(kReading) + kReading.size()),
            "Blocks 3-126, entries 69-2920, offset 2048: 123 lost sectors in a row: all their "
            "62726 bytes are 0x00\n"
            "Block 127, offset 64774: 1073677050 bytes follow the 127 blocks a dictionary can "
            "have; they are not read\n"
            "50 words recovered, 2 damaged places skipped.\n");
  EXPECT_EQ(salvaged.status, 0);
  EXPECT_EQ(word_list(), lines_of(numbered_words(50)));

  const ProgramRun checked = check();
  EXPECT_EQ(checked.out, kBanner + kChecking + "Block 3, offset 2030: " + after +
                             "\nThe dictionary is damaged: 1 fault.\n");
  EXPECT_EQ(checked.status, 1);

  // No word there: a plain export goes on, and names it.
  const ProgramRun exported = run_with({}, "R");
  EXPECT_EQ(exported.status, 0);
  EXPECT_EQ(exported.err, "viruvu: " + system_dictionary_path() +
                              ": damaged: block 3, offset 2030: " + after +
                              " (viruvu C names every fault)\n");
  EXPECT_EQ(word_list(), lines_of(numbered_words(50)));
}

// The check names the word that breaks the order, not its neighbour, and a
// run of them as one.
TEST_F(DamagedDictionaryTest, ACheckNamesTheWordsThatBreakTheOrder) {
  struct Case {
    std::string name;
    std::string dictionary;
    std::string faults;
  };
  std::string moved = model_dictionary(numbered_words(30));
  for (int n = 3; n <= 5; ++n) moved = with_entry(moved, n, "w9" + std::to_string(n));
  std::string zebra = model_dictionary({"a", "b", "c", "d"});
  const std::vector<std::string> in_file = {"apple", "zebra", "mango", "pear"};
  for (int n = 1; n <= 4; ++n) zebra = with_entry(zebra, n, in_file[n - 1]);
  const Case cases[] = {
      {"apple, zebra, mango, pear", zebra,
       "Block 0, entry 2, offset 556: \"zebra\" sorts after \"mango\", the word after it\n"},
      {"three words side by side", moved,
       "Block 0, entries 3-5, offset 578: \"w93\" to \"w95\" sort after \"w0005\", the word "
       "after them\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    write_file(dictionary_path(), c.dictionary);
    const ProgramRun run = check();
    const std::string last = "The dictionary is damaged: 1 fault.\n";
    EXPECT_EQ(run.out, kBanner + kChecking + c.faults + last);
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
