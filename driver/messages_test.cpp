// The lines the program shows: the help and what it lists, and those that
// tell what went wrong with a dictionary, word for word.

#include "driver/messages.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>

#include "driver/options.h"
#include "driver/tally.h"
#include "testing/program_output.h"
#include "testing/scripted_console.h"
#include "wordlist/formats.h"

namespace viruvu::driver {
namespace {

using dictionary::EntryKind;
using dictionary::Fault;
using dictionary::FaultKind;
using dictionary::Step;

// The dictionary "D\QN.D02" as the lines on standard error name it.
const std::string kOnError = testing::as_system_path("D\\QN.D02");

// The lines of --help's entry for `option`: its own line and those that go
// on below it, up to the next option.
std::string entry_of(const std::string& help, const std::string& option) {
  const auto start = help.find("  " + option);
  const auto end = help.find("\n  -", start + 1);
  return help.substr(start, end - start);
}

std::string help_text() {
  testing::ScriptedConsole console("");
  Messages(console).help();
  return console.output();
}

// --help names the code pages --codepage takes and the formats --format
// takes, every one and no other, so that the help (and the completion,
// which its own test checks against the help) lists what the options take.
TEST(Help, NamesEveryCodePageAndFormatTheOptionsTake) {
  const std::string help = help_text();
  const std::string pages = entry_of(help, "-c, --codepage");
  std::vector<int> listed;
  const std::regex number("[0-9]{3}");
  for (auto it = std::sregex_iterator(pages.begin(), pages.end(), number);
       it != std::sregex_iterator(); ++it) {
    listed.push_back(std::stoi(it->str()));
  }
  EXPECT_EQ(listed, std::vector<int>(std::begin(kCodePages), std::end(kCodePages)));

  // The formats are the words between the entry's colon and its semicolon,
  // less what stands in parentheses and the joining "or".
  const std::string entry = entry_of(help, "-f, --format");
  const auto colon = entry.find(": ");
  const std::string values = std::regex_replace(entry.substr(colon, entry.find(';') - colon),
                                                std::regex("\\([^)]*\\)|\\bor\\b"), "");
  std::vector<std::string> formats;
  const std::regex word("[a-z]+");
  for (auto it = std::sregex_iterator(values.begin(), values.end(), word);
       it != std::sregex_iterator(); ++it) {
    formats.push_back(it->str());
  }
  std::vector<std::string> taken;
  for (const auto& rules : wordlist::formats()) taken.emplace_back(rules.name);
  EXPECT_EQ(formats, taken) << entry;
}

// Each step shows its line, with the routine's own status where it has
// one, and the system's reason.
TEST(Messages, EachFailureShowsItsStepsLineWithItsStatus) {
  struct Case {
    Step step;
    std::int16_t code;
    std::string line;
  };
  const Case cases[] = {
      {Step::create, -2, "Error creating personal dictionary = -2"},
      {Step::create, -4, "Error creating personal dictionary = -4"},
      {Step::insert, -31, "Error writing personal dictionary = -31"},
      {Step::rebuild, -33, "Error writing personal dictionary = -33"},
      {Step::list, 0, "Unexpected error reading personal dictionary."},
      {Step::check, 0, "Unexpected error reading personal dictionary."},
      {Step::salvage, 0, "Unexpected error reading personal dictionary."},
  };
  for (const auto& c : cases) {
    testing::ScriptedConsole console("");
    Messages say(console);
    EXPECT_EQ(
        say.dictionary_failed({.step = c.step, .code = c.code, .reason = "Disk full"}, "D\\QN.D02"),
        1);
    EXPECT_EQ(console.output(), c.line + "\n");
    EXPECT_EQ(console.errors(), "viruvu: " + kOnError + ": Disk full\n");
  }
}

// Where a backslash before a quote makes the quote part of the argument
// (Windows), a path typed in quotes that ends in one takes in the arguments
// after it; elsewhere a quote is a character of a name like any other.
TEST(Messages, TooFewArgumentsSayHowToTypeAPathThatKeptItsClosingQuote) {
  testing::ScriptedConsole console("");
  EXPECT_EQ(Messages(console).arguments_missing({"R", R"(C:\My Docs\wp" C:\TEXT)"}), 1);
#ifdef _WIN32
  EXPECT_EQ(console.errors(),
            "viruvu: the option letter and the directories of both files are needed; a backslash "
            "just before a closing quote keeps the quote, and what follows, in the path: type "
            R"("C:\My Docs\wp", without that backslash)"
            "\n");
#else
  EXPECT_EQ(console.errors(),
            "viruvu: the option letter and the directories of both files are needed\n");
#endif
}

// Every line shows a control character, C0 or C1 (U+001B, the escape that
// begins a terminal's sequences, and U+009B, the one that is a sequence's
// start by itself), in hex, wherever it comes from: a word, a path, a
// list's first line; so does a byte 0x80-0x9F that is no UTF-8. Text
// around them stays as it is.
TEST(Messages, EveryLineShowsControlCharactersInHex) {
  struct Case {
    std::string name;
    std::function<void(Messages&)> say;
    std::string out;
    std::string err;
  };
  using wordlist::LossKind;
  const std::string path = "D\\a\x1B[2Jb\u009Bc\\QN.D02";
  const std::string on_error =
      testing::as_system_path("D\\a") + "\\x1B[2Jb\\x9Bc" + testing::as_system_path("\\QN.D02");
  const Case cases[] = {
      {"a word of text",
       [](Messages& say) {
         say.lost(
             {.kind = LossKind::not_in_code_page, .word = "a\u009Bb\x1B\u00E9", .detail = "850"},
             true);
       },
       "Not in code page 850, left out: a\\x9Bb\\x1B\u00E9\n", ""},
      {"a word of the dictionary's bytes",
       [](Messages& say) {
         say.lost({.kind = LossKind::empty, .word = "\x1B\x9B\x7F", .dictionary_bytes = true},
                  true);
       },
       "Control characters only, skipped: \\x1B\\x9B\\x7F\n", ""},
      {"a path", [&](Messages& say) { say.cannot_open(path, platform::Failure("No such file")); },
       "Can't open D\\a\\x1B[2Jb\\x9Bc\\QN.D02\n", "viruvu: " + on_error + ": No such file\n"},
      {"a name in the question",
       [](Messages& say) { say.ask_import(true, "\u009B31m\n.txt", false); },
       "This program will replace your personal dictionary with the\n"
       "contents of the file '\\x9B31m\\x0A.txt'.\n\nIs this what you want? y\n",
       ""},
      {"a list's first line",
       [](Messages& say) {
         say.format_taken({.format = wordlist::Format::aspell,
                           .why = wordlist::FormatGuess::Why::first_line,
                           .evidence = "personal_ws-1.1 \x1B]0;x\x07"},
                          false);
       },
       "Taken as aspell's list, as its first line tells: personal_ws-1.1 \\x1B]0;x\\x07.\n", ""},
      {"bytes of no UTF-8",
       [](Messages& say) { say.cannot_open("\x9B\xE9", platform::Failure("No such file")); },
       "Can't open \\x9B\xE9\n", "viruvu: \\x9B\xE9: No such file\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::ScriptedConsole console("");
    Messages say(console);
    say.name_losses(nullptr);
    c.say(say);
    EXPECT_EQ(console.output(), c.out);
    EXPECT_EQ(console.errors(), c.err);
  }
}

TEST(Messages, AFailureWithoutTheSystemsReasonGivesItsOwn) {
  const auto reason_of = [](const dictionary::Status& status) {
    testing::ScriptedConsole console("");
    Messages say(console);
    say.dictionary_failed(status, "D\\QN.D02");
    return console.errors();
  };
  const auto line = [](const std::string& reason) {
    return "viruvu: " + kOnError + ": " + reason + "\n";
  };
  EXPECT_EQ(reason_of(dictionary::kFull), line("a dictionary holds at most 2919 words"));
  EXPECT_EQ(reason_of({.step = Step::insert, .code = -97}),
            line("a word sorts before the low marker"));
  EXPECT_EQ(reason_of({.step = Step::insert, .code = -5}), line("it could not be written whole"));
  EXPECT_EQ(reason_of({.step = Step::rebuild, .code = -25}), line("it could not be written whole"));
  EXPECT_EQ(reason_of({.step = Step::list}), line("it could not be read"));
  const Fault cut{.kind = FaultKind::cut_short,
                  .block = 2,
                  .entry = 46,
                  .last_entry = 46,
                  .offset = 1534,
                  .found = 10};
  EXPECT_EQ(reason_of({.step = Step::list, .fault = cut}),
            line("block 2, entry 46, offset 1534: the file ends here, 10 bytes into the block: it "
                 "is damaged or cut short; viruvu --salvage R recovers its words"));
}

TEST(Messages, MessagesThatCouldNotBeWrittenAreToldWithTheSystemsReasonOrOurs) {
  const auto told = [](const std::string& reason) {
    testing::ScriptedConsole console("");
    console.fail_flushes(reason);
    EXPECT_FALSE(Messages(console).flush());
    return console.errors();
  };
  EXPECT_EQ(told("Broken pipe"), "viruvu: standard output: Broken pipe\n");
  EXPECT_EQ(told(""), "viruvu: standard output: the messages could not all be written\n");
}

// A list held in a temporary copy on its way to or from a standard stream
// says so when the copy fails, so that a full temporary folder is not taken
// for a full disk behind the stream.
TEST(Messages, AFailedTemporaryCopySaysWhereItIs) {
  const auto reason_of = [](const platform::Failure& failure) {
    testing::ScriptedConsole console("");
    Messages(console).cannot_read("standard input", failure);
    return console.errors();
  };
  using Kind = platform::Failure::Kind;
  EXPECT_EQ(reason_of(platform::Failure::of_held_copy("No space left on device", "/tmp")),
            "viruvu: standard input: its temporary copy in /tmp: No space left on device\n");
  EXPECT_EQ(reason_of(platform::Failure::of_held_copy("Access is denied.", "")),
            "viruvu: standard input: its temporary copy in the temporary folder: Access is "
            "denied.\n");
  EXPECT_EQ(reason_of(platform::Failure(Kind::held_copy_short)),
            "viruvu: standard input: its temporary copy could not be held whole\n");
}

TEST(Messages, EachFaultIsALineThatSaysWhereAndWhat) {
  struct Case {
    Fault fault;
    std::string line;
  };
  const auto entries = [](FaultKind kind, int block, int entry, int last, std::uint64_t offset) {
    return Fault{
        .kind = kind, .block = block, .entry = entry, .last_entry = last, .offset = offset};
  };
  const auto no_word = [&](int entry, int last, EntryKind damage) {
    Fault fault = entries(FaultKind::not_a_word, 0, entry, last, 512 + 22 * entry);
    fault.damage = damage;
    return fault;
  };
  const auto out_of_order = [&](int entry, int last, std::string word, std::string last_word,
                                std::string other, int other_entry, bool sorts_after) {
    Fault fault = entries(FaultKind::out_of_order, 1, entry, last, 512 + 22 * entry);
    fault.word = std::move(word);
    fault.last_word = std::move(last_word);
    fault.other = std::move(other);
    fault.other_entry = other_entry;
    fault.sorts_after = sorts_after;
    return fault;
  };
  Fault unreadable = entries(FaultKind::unreadable, 1, 23, 45, 1018);
  unreadable.reason = "Input/output error";
  const Case cases[] = {
      {{.kind = FaultKind::header_cut, .offset = 300, .found = 300},
       "Header, offset 300: the file ends here, inside its header"},
      {{.kind = FaultKind::byte_508, .offset = 508, .found = 1},
       "Header, offset 508: byte 508 is 1, not 0"},
      {{.kind = FaultKind::entry_size, .offset = 509, .found = 32, .expected = 22},
       "Header, offset 509: the entry size is 32, not 22"},
      {{.kind = FaultKind::entry_count, .offset = 510, .found = 53, .expected = 52},
       "Header, offset 510: the count is 53 entries, not 52: 50 words and the two markers"},
      {{.kind = FaultKind::entry_count, .offset = 510, .found = 0, .expected = 3},
       "Header, offset 510: the count is 0 entries, not 3: 1 word and the two markers"},
      {{.kind = FaultKind::index_key,
        .offset = 4,
        .found = 0x77303031,
        .expected = 0x77303032,
        .key = 1,
        .last_key = 1},
       "Header, offset 4: the key of block 1 is 77 30 30 31, not 77 30 30 32 as the block "
       "begins"},
      {{.kind = FaultKind::absent_block_keys,
        .offset = 12,
        .found = 0,
        .expected = 0xFEFEFEFE,
        .key = 3,
        .last_key = 126},
       "Header, offset 12: the keys of blocks 3-126 are not FE FE FE FE, though those blocks do "
       "not exist"},
      {{.kind = FaultKind::absent_block_keys,
        .offset = 12,
        .found = 0x00010203,
        .expected = 0xFEFEFEFE,
        .key = 3,
        .last_key = 3},
       "Header, offset 12: the key of block 3 is 00 01 02 03, not FE FE FE FE, though the block "
       "does not exist"},
      {entries(FaultKind::low_marker, 0, 0, 0, 512),
       "Block 0, entry 0, offset 512: the low marker is damaged"},
      {no_word(1, 1, EntryKind::control_byte),
       "Block 0, entry 1, offset 534: no word: it holds a byte below 0x20 in its text"},
      {no_word(1, 22, EntryKind::begins_with_nul),
       "Block 0, entries 1-22, offset 534: no words: each begins with a NUL byte"},
      {no_word(2, 2, EntryKind::reserved_first_byte),
       "Block 0, entry 2, offset 556: no word: it begins with a byte of 0xFD or above"},
      {no_word(3, 5, EntryKind::no_nul),
       "Block 0, entries 3-5, offset 578: no words: each has no NUL within its 22 bytes"},
      {no_word(6, 6, EntryKind::bytes_after_text),
       "Block 0, entry 6, offset 644: no word: it has bytes other than NUL after its text"},
      {no_word(7, 7, EntryKind::low_marker),
       "Block 0, entry 7, offset 666: no word: it is a low marker, which belongs only in entry 0"},
      {no_word(8, 8, EntryKind::changed_fill),
       "Block 0, entry 8, offset 688: no word: it is a marker or an empty entry with one byte "
       "changed"},
      {out_of_order(24, 24, "caf\xE9", "caf\xE9", "w0044", 23, false),
       "Block 1, entry 24, offset 1040: \"caf\\xE9\" sorts before \"w0044\", the word before it"},
      {out_of_order(24, 24, "zebra", "zebra", "mango", 25, true),
       "Block 1, entry 24, offset 1040: \"zebra\" sorts after \"mango\", the word after it"},
      {out_of_order(24, 24, "fig", "fig", "grape", 20, false),
       "Block 1, entry 24, offset 1040: \"fig\" sorts before \"grape\", the word of entry 20 "
       "before it"},
      {out_of_order(24, 24, "zebra", "zebra", "mango", 30, true),
       "Block 1, entry 24, offset 1040: \"zebra\" sorts after \"mango\", the word of entry 30 "
       "after it"},
      {out_of_order(23, 45, "w0069", "w0091", "w0046", 46, true),
       "Block 1, entries 23-45, offset 1018: \"w0069\" to \"w0091\" sort after \"w0046\", the "
       "word after them"},
      {out_of_order(23, 45, "w0000", "w0022", "w0044", 22, false),
       "Block 1, entries 23-45, offset 1018: \"w0000\" to \"w0022\" sort before \"w0044\", the "
       "word before them"},
      {entries(FaultKind::empty_among_words, 0, 10, 10, 732),
       "Block 0, entry 10, offset 732: an empty entry among the words, before the high marker"},
      {entries(FaultKind::empty_among_words, 2, 52, 68, 1656),
       "Block 2, entries 52-68, offset 1656: empty entries among the words, before the high "
       "marker"},
      {entries(FaultKind::not_empty_after_end, 0, 16, 22, 864),
       "Block 0, entries 16-22, offset 864: after the high marker, yet not empty"},
      {unreadable, "Block 1, entries 23-45, offset 1018: could not be read: Input/output error"},
      {{.kind = FaultKind::unreadable}, "Header, offset 0: could not be read"},
      {{.kind = FaultKind::lost_sector,
        .block = 1,
        .last_block = 2,
        .entry = 23,
        .last_entry = 46,
        .offset = 1024,
        .length = 512,
        .found = 0xF6},
       "Blocks 1-2, entries 23-46, offset 1024: a lost sector: all its 512 bytes are 0xF6"},
      {{.kind = FaultKind::lost_sector,
        .block = 0,
        .last_block = 126,
        .entry = 0,
        .last_entry = 2920,
        .offset = 512,
        .length = 64262,
        .found = 0},
       "Blocks 0-126, entries 0-2920, offset 512: 126 lost sectors in a row: all their 64262 bytes "
       "are 0x00"},
      {entries(FaultKind::no_high_marker, 3, 69, 69, 2030),
       "Block 3, entry 69, offset 2030: the words have no high marker to end them"},
      {{.kind = FaultKind::cut_short,
        .block = 1,
        .entry = 30,
        .last_entry = 30,
        .offset = 1177,
        .found = 159},
       "Block 1, entry 30, offset 1177: the file ends here, 159 bytes into the block"},
      {{.kind = FaultKind::cut_short, .block = 0, .entry = 0, .last_entry = 0, .offset = 512},
       "Block 0, entry 0, offset 512: the file ends here, before its first block"},
      {{.kind = FaultKind::bytes_after_end, .block = 3, .offset = 2030, .length = 1},
       "Block 3, offset 2030: 1 byte follows the last block"},
      {{.kind = FaultKind::bytes_after_end, .block = 3, .offset = 2030, .length = 8},
       "Block 3, offset 2030: 8 bytes follow the last block"},
      {{.kind = FaultKind::bytes_after_end, .block = 127, .offset = 64774, .length = 1073677050},
       "Block 127, offset 64774: 1073677050 bytes follow the 127 blocks a dictionary can have; "
       "they are not read"},
  };
  for (const auto& c : cases) {
    testing::ScriptedConsole console("");
    Messages say(console);
    say.fault(c.fault);
    EXPECT_EQ(console.output(), c.line + "\n");
  }
}

TEST(Messages, TheLastLinesOfACheckAndASalvage) {
  testing::ScriptedConsole console("");
  Messages say(console);
  say.sound(0, 1);
  say.sound(1, 1);
  say.sound(40, 2);
  const Fault fault = {.kind = FaultKind::low_marker, .block = 0, .offset = 512};
  Fault unread = {.kind = FaultKind::unreadable, .block = 1, .offset = 1018};
  unread.reason = "Input/output error";
  EXPECT_EQ(say.not_sound("D\\QN.D02", {.faults = {fault}}), 1);
  say.not_sound("D\\QN.D02", {.faults = {fault, fault, fault}});
  EXPECT_EQ(say.not_sound("D\\QN.D02", {.faults = {unread}}), 1);
  say.not_sound("D\\QN.D02", {.faults = {fault, unread, fault, unread}});
  say.recovered(1, 0, 1);
  say.recovered(0, 0, 0);
  say.recovered(38, 0, 2);
  say.recovered(57, 3, 1);
  say.recovered(2, 2, 1);
  say.recovered(1, 1, 0);
  EXPECT_EQ(console.output(),
            "The dictionary is sound: no words in 1 block.\n"
            "The dictionary is sound: 1 word in 1 block.\n"
            "The dictionary is sound: 40 words in 2 blocks.\n"
            "The dictionary is damaged: 1 fault.\n"
            "The dictionary is damaged: 3 faults.\n"
            "The dictionary could not be read: 1 unreadable place.\n"
            "The dictionary is damaged: 2 faults, and 2 unreadable places.\n"
            "1 word recovered, 1 damaged place skipped.\n"
            "0 words recovered, 0 damaged places skipped.\n"
            "38 words recovered, 2 damaged places skipped.\n"
            "57 words recovered, 3 of them doubtful, 1 damaged place skipped.\n"
            "2 words recovered, all of them doubtful, 1 damaged place skipped.\n"
            "1 word recovered, doubtful, 0 damaged places skipped.\n");
  const std::string damaged =
      "viruvu: " + kOnError + ": it is damaged; viruvu --salvage R recovers its words\n";
  const std::string unreadable = "viruvu: " + kOnError + ": Input/output error\n";
  EXPECT_EQ(console.errors(), damaged + damaged + unreadable + unreadable);
}

TEST(Messages, AMergeRefusesADamagedDictionaryNamingItsFirstFault) {
  testing::ScriptedConsole console("");
  Messages say(console);
  const Fault fault{.kind = FaultKind::cut_short,
                    .block = 0,
                    .entry = 8,
                    .last_entry = 8,
                    .offset = 700,
                    .found = 188};
  EXPECT_EQ(say.dictionary_failed({.step = Step::check, .fault = fault}, "D\\QN.D02"), 1);
  EXPECT_EQ(console.output(),
            "Block 0, entry 8, offset 700: the file ends here, 188 bytes into the block\n"
            "The personal dictionary is damaged: no merge builds on it.\n");
  EXPECT_EQ(console.errors(), "viruvu: " + kOnError +
                                  ": it is damaged: viruvu C names every fault, viruvu --salvage R "
                                  "recovers its words\n");
}

// The notes after a run speak of one word as one.
TEST(Messages, TheNotesOfOneWordSpeakOfOne) {
  using wordlist::LossKind;
  using wordlist::Rule;
  testing::ScriptedConsole console("");
  Messages exported(console);
  Tally export_tally(exported);
  export_tally.lost({.kind = LossKind::split,
                     .word = "Zo\x89",
                     .dictionary_bytes = true,
                     .rule = {Rule::space_in_bytes_ahead}});
  export_tally.lost({.kind = LossKind::refused,
                     .word = "..note",
                     .dictionary_bytes = true,
                     .rule = {Rule::dot_command}});
  exported.splits_noted("D\\QN.D02", true, export_tally.split());
  exported.unread_noted("D\\QN.D02", true, export_tally.unread_ahead());
  Messages imported(console);
  Tally import_tally(imported);
  import_tally.lost({.kind = LossKind::split,
                     .word = "Zo\x89",
                     .dictionary_bytes = true,
                     .rule = {Rule::space_in_bytes}});
  imported.splits_noted("D\\QN.D02", false, import_tally.split());
  EXPECT_EQ(console.errors(),
            "viruvu: " + kOnError +
                ": 1 word of the dictionary holds bytes that a plain import reads as spaces "
                "(0x89-0x8D, 0xA0); export and import with --codepage=850, or the dictionary's "
                "own code page, to keep it whole\n"
                "viruvu: " +
                kOnError +
                ": 1 word of the dictionary would not come back from a plain import, which takes "
                "a word that begins with \"..\" for a dot command, and was left out of the "
                "merge; export and import with --format=firefox, one word a line, to keep it\n"
                "viruvu: " +
                kOnError +
                ": 1 word held bytes that a list of bytes takes as spaces, and was split "
                "(0x89-0x8D, 0xA0); export and import with --codepage=850, or the dictionary's "
                "own code page, to keep it whole\n");
}

TEST(Messages, AnExportNamesTheDamageItWentPastOnStandardErrorOnly) {
  testing::ScriptedConsole console("");
  Messages say(console);
  Fault fault{.kind = FaultKind::out_of_order,
              .block = 0,
              .entry = 6,
              .last_entry = 6,
              .offset = 644,
              .word = "w0004",
              .last_word = "w0004",
              .other = "w0005",
              .other_entry = 5};
  say.damage_met("D\\QN.D02", fault);
  EXPECT_EQ(console.output(), "");
  EXPECT_EQ(console.errors(), "viruvu: " + kOnError +
                                  ": damaged: block 0, entry 6, offset 644: \"w0004\" sorts before "
                                  "\"w0005\", the word before it (viruvu C names every fault)\n");
}

// A listing that ended at a high marker with words after it, and a file a
// salvage finds no dictionary in, fail as any damaged dictionary does.
TEST(Messages, AListingCutShortByItsMarkerAndAFileWithoutADictionaryFail) {
  testing::ScriptedConsole console("");
  Messages say(console);
  const Fault after{.kind = FaultKind::not_empty_after_end,
                    .block = 2,
                    .entry = 61,
                    .last_entry = 61,
                    .offset = 1854};
  EXPECT_EQ(say.dictionary_failed({.step = Step::list, .fault = after}, "D\\QN.D02"), 1);
  const Fault cut{.kind = FaultKind::header_cut, .offset = 0, .found = 0};
  EXPECT_EQ(say.dictionary_failed({.step = Step::salvage, .fault = cut}, "D\\QN.D02"), 1);
  const Fault low{
      .kind = FaultKind::low_marker, .block = 0, .entry = 0, .last_entry = 0, .offset = 512};
  EXPECT_EQ(say.dictionary_failed({.step = Step::list, .fault = low}, "D\\QN.D02"), 1);
  EXPECT_EQ(console.output(),
            "Unexpected error reading personal dictionary.\n"
            "Unexpected error reading personal dictionary.\n"
            "Unexpected error reading personal dictionary.\n");
  EXPECT_EQ(console.errors(),
            "viruvu: " + kOnError +
                ": block 2, entry 61, offset 1854: after the high marker, yet not empty: words "
                "follow the high marker, which ended the listing before them: viruvu C names "
                "every fault, viruvu --salvage R recovers its words\n"
                "viruvu: " +
                kOnError +
                ": header, offset 0: the file ends here, inside its header: it holds no "
                "dictionary, nothing to salvage\n"
                "viruvu: " +
                kOnError +
                ": block 0, entry 0, offset 512: the low marker is damaged: a word stands there, "
                "before the words a listing gives: viruvu C names every fault, viruvu --salvage R "
                "recovers its words\n");
}

// Each word a salvage doubts is a line, as it is given, with where it stood
// and why.
TEST(Messages, EachDoubtfulWordIsALineThatSaysWhereAndWhy) {
  struct Case {
    Fault fault;
    std::string line;
  };
  const auto doubt = [](FaultKind kind, int block, int entry, std::string word) {
    return Fault{.kind = kind,
                 .block = block,
                 .entry = entry,
                 .last_entry = entry,
                 .offset = 512 + 22u * static_cast<unsigned>(entry),
                 .word = std::move(word)};
  };
  Fault out_of_order = doubt(FaultKind::out_of_order, 0, 13, "wp012");
  out_of_order.last_word = "wp012";
  out_of_order.other = "w0013";
  out_of_order.other_entry = 14;
  out_of_order.sorts_after = true;
  Fault after = doubt(FaultKind::after_high_marker, 2, 52, "w0051");
  after.other_entry = 51;
  Fault fill = doubt(FaultKind::fill_run, 2, 60, "~" + std::string(19, '\xFE') + "\xFC");
  fill.length = 19;
  Fault moved = doubt(FaultKind::moved_block, 1, 30, "w0052");
  moved.key = 2;
  Fault unlike = doubt(FaultKind::unlike_key, 1, 23, "w0122");
  unlike.key = 1;
  unlike.found = 0x77303032;
  const Case cases[] = {
      {out_of_order,
       "Doubtful, kept: wp012 (block 0, entry 13, offset 798: it sorts after \"w0013\", the word "
       "after it)"},
      {after,
       "Doubtful, kept: w0051 (block 2, entry 52, offset 1656: it stands after the high marker of "
       "entry 51)"},
      {fill,
       "Doubtful, kept: ~\\xFE\\xFE\\xFE\\xFE\\xFE\\xFE\\xFE\\xFE\\xFE\\xFE\\xFE\\xFE\\xFE\\xFE"
       "\\xFE\\xFE\\xFE\\xFE\\xFE\\xFC (block 2, entry 60, offset 1832: it holds 19 bytes of "
       "0xFD-0xFF in a row, as the high marker and empty entries do)"},
      {moved,
       "Doubtful, kept: w0052 (block 1, entry 30, offset 1172: it breaks the order, in a block "
       "that begins as the header's index key of block 2 says, not as its own: moved or copied "
       "here)"},
      {unlike,
       "Doubtful, kept: w0122 (block 1, entry 23, offset 1018: it begins its block, whose index "
       "key in the header is 77 30 30 32, and no index key holds how it begins)"},
  };
  for (const auto& c : cases) {
    testing::ScriptedConsole console("");
    Messages say(console);
    say.doubtful(c.fault);
    EXPECT_EQ(console.output(), c.line + "\n");
  }
}

}  // namespace
}  // namespace viruvu::driver
