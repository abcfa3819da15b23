#include "dictionary/dictionary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "testing/bad_sector_file.h"
#include "testing/dictionary_model.h"
#include "testing/faulty_file_system.h"
#include "testing/memory_file_system.h"
#include "testing/print_fault.h"
#include "testing/sparse_file.h"
#include "testing/temp_dir.h"
#include "testing/word_lists.h"

namespace viruvu::dictionary {
namespace {

std::unique_ptr<platform::File> file_holding(testing::MemoryFileSystem& files,
                                             const std::string& bytes) {
  files.files["D"] = std::make_shared<std::string>(bytes);
  return files.open("D", platform::OpenMode::update);
}

// Words that no dictionary built of numbered words holds, at either end and
// between them.
const std::vector<std::string> kAbsent = {"", "A", "w", "w0000a", "w00001", "x", "\xFC"};

TEST(Dictionary, ABuiltDictionaryHoldsEachOfItsWordsAndNoOther) {
  for (const int count : {0, 1, 21, 22, 23, 45, 300, kMaxWords}) {
    SCOPED_TRACE(count);
    auto words = testing::numbered_words(count);
    std::shuffle(words.begin(), words.end(), std::mt19937(7));
    testing::MemoryFileSystem files;
    const auto file = file_holding(files, "");
    Builder builder(*file, Lookups::kept);
    ASSERT_TRUE(builder.create().ok());
    for (const auto& word : words) {
      EXPECT_FALSE(builder.holds(word)) << word;
      ASSERT_TRUE(builder.insert(word).ok());
      EXPECT_TRUE(builder.holds(word)) << word;
    }
    ASSERT_TRUE(builder.finish().ok());
    EXPECT_EQ(*files.files["D"], testing::model_dictionary(words));
    EXPECT_EQ(builder.words(), count);
    EXPECT_EQ(builder.full(), count == kMaxWords);
    for (const auto& word : words) EXPECT_TRUE(builder.holds(word)) << word;
    for (const auto& word : kAbsent) EXPECT_FALSE(builder.holds(word)) << word;
  }
}

TEST(Dictionary, AFullDictionaryTakesNoMoreWords) {
  testing::MemoryFileSystem files;
  const auto file = file_holding(files, "");
  Builder builder(*file);
  ASSERT_TRUE(builder.create().ok());
  for (const auto& word : testing::numbered_words(kMaxWords))
    ASSERT_TRUE(builder.insert(word).ok());
  EXPECT_EQ(builder.insert("more"), kFull);
}

TEST(Dictionary, AReaderListsTheWordsAndAFinderFindsThem) {
  const std::vector<std::string> words = {"apple", "pear", "pear", "plum", std::string(21, 'z')};
  const DictionaryImage image(testing::model_dictionary(words));
  Reader reader(image);
  std::vector<std::string> listed;
  while (auto word = reader.next()) listed.push_back(*word);
  EXPECT_EQ(listed, words);
  EXPECT_TRUE(reader.status().ok());

  Finder finder;
  finder.load(image, static_cast<int>(listed.size()));
  const std::pair<std::string, int> cases[] = {
      {"apple", 1},  {"pear", 2},                // the first of its equals
      {"plum", 4},   {std::string(30, 'z'), 5},  // its first 21 bytes
      {"apples", 0}, {"Apple", 0},
      {"", 0},
  };
  for (const auto& [word, expected] : cases) EXPECT_EQ(finder.find(word), expected) << word;
}

TEST(Dictionary, AFinderFindsTheFirstOfEqualsAcrossABlocksEnd) {
  // Entries 21 to 24 hold the same word: block 0 ends, block 1 begins with it.
  std::vector<std::string> words = testing::numbered_words(20);
  for (int i = 0; i < 4; ++i) words.push_back("x");
  words.push_back("y");
  Finder finder;
  finder.load(DictionaryImage(testing::model_dictionary(words)), static_cast<int>(words.size()));
  EXPECT_EQ(finder.find("x"), 21);
  EXPECT_EQ(finder.find("y"), 25);
  // Equals that begin a block, where the block before ends with another word.
  words = testing::numbered_words(22);
  words.push_back("z");
  words.push_back("z");
  Finder at_start;
  at_start.load(DictionaryImage(testing::model_dictionary(words)), static_cast<int>(words.size()));
  EXPECT_EQ(at_start.find("z"), 23);
}

// Words that begin alike, up to and past their first 8 bytes, and up to
// the 21 a dictionary keeps: a Finder finds each, and a Builder holds each,
// by all of its first 21 bytes.
TEST(Dictionary, WordsThatBeginAlikeAreToldApart) {
  // In dictionary order: entries 1 to 11.
  const std::vector<std::string> words = {
      std::string(20, 'p') + "a",
      std::string(20, 'p') + "b",
      std::string(21, 'p'),
      "prefix",
      "prefixe",
      "prefixes",
      "prefixes!",
      "prefixesA",
      "prefixesB",
      "prefixesB",
      "zz",
  };
  struct Case {
    std::string word;
    int entry;  // 0: not there
  };
  const Case cases[] = {
      {"prefix", 4},
      {"prefixes", 6},
      {"prefixesB", 9},                   // the first of two
      {std::string(20, 'p') + "b", 2},    // the last of 21 bytes tells
      {std::string(20, 'p') + "bbb", 2},  // its first 21 bytes
      {std::string(21, 'p') + "q", 3},
      {"prefi", 0},
      {"prefixes?", 0},
      {"prefixesC", 0},
      {std::string(20, 'p'), 0},
      {std::string(20, 'p') + "c", 0},
      {"z", 0},
      {"zzz", 0},
  };
  Finder finder;
  finder.load(DictionaryImage(testing::model_dictionary(words)), static_cast<int>(words.size()));
  for (const auto& c : cases) EXPECT_EQ(finder.find(c.word), c.entry) << c.word;

  testing::MemoryFileSystem files;
  auto shuffled = words;
  std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(3));
  const auto built = file_holding(files, "");
  Builder builder(*built, Lookups::kept);
  ASSERT_TRUE(builder.create().ok());
  for (const auto& word : shuffled) ASSERT_TRUE(builder.insert(word).ok());
  for (const auto& c : cases) EXPECT_EQ(builder.holds(c.word), c.entry > 0) << c.word;
}

// A listing stops where its block is not whole: for the system's reason,
// or at the file's end, where it names the damage; never, either way, as
// a listing that ended.
TEST(Dictionary, AListingStopsAtABlockItDoesNotHaveWhole) {
  const std::string thirty = testing::model_dictionary(testing::numbered_words(30));
  const auto cut = [](int n, std::uint64_t offset, std::uint64_t found) {
    const int block = n / 23;
    return Fault{.kind = FaultKind::cut_short,
                 .block = block,
                 .entry = n,
                 .last_entry = n,
                 .offset = offset,
                 .found = found};
  };
  struct Case {
    std::string name;
    testing::BadSectorFile file;
    std::size_t words;
    Status status;
  };
  Case cases[] = {
      {"cut inside block 0", testing::BadSectorFile(thirty.substr(0, 600)), 0,
       Status{.step = Step::list, .fault = cut(4, 600, 88)}},
      {"cut inside block 1", testing::BadSectorFile(thirty.substr(0, 1100)), 22,
       Status{.step = Step::list, .fault = cut(26, 1100, 82)}},
      {"cut inside the header", testing::BadSectorFile(thirty.substr(0, 100)), 0,
       Status{.step = Step::list,
              .fault = Fault{.kind = FaultKind::header_cut, .offset = 100, .found = 100}}},
      {"cut where block 1 begins", testing::BadSectorFile(thirty.substr(0, 1018)), 22,
       Status{.step = Step::list,
              .fault = Fault{.kind = FaultKind::no_high_marker,
                             .block = 1,
                             .entry = 23,
                             .last_entry = 23,
                             .offset = 1018}}},
      {"a sector of block 1 unreadable", testing::BadSectorFile(thirty, 1100, 1101), 22,
       Status{.step = Step::list, .reason = "Input/output error"}},
      {"a sector after the marker's block unreadable",
       testing::BadSectorFile(thirty + std::string(600, '\0'), 1600, 1601, true), 30,
       Status{.step = Step::list, .reason = "Input/output error"}},
      {"the header unreadable, which no listing needs", testing::BadSectorFile(thirty, 0, 1), 30,
       Status{}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto image = DictionaryImage::read(c.file);
    Reader reader(image);
    std::size_t words = 0;
    while (reader.next()) ++words;
    EXPECT_EQ(words, c.words);
    EXPECT_EQ(reader.status(), c.status);
  }
}

// The words a Reader lists, to the end, and the first fault it went past.
std::pair<std::vector<std::string>, std::optional<Fault>> listed(const std::string& bytes) {
  const DictionaryImage image(bytes);
  Reader reader(image);
  std::vector<std::string> words;
  while (auto word = reader.next()) words.push_back(*word);
  EXPECT_TRUE(reader.status().ok());
  return {words, reader.first_fault()};
}

TEST(Dictionary, AListingGoesPastDamageAndNamesTheFirst) {
  struct Case {
    std::string name;
    int entry;          // of the model of "apple", "fig", "pear", "plum"
    std::string bytes;  // put there
    std::vector<std::string> words;
    std::optional<Fault> first;
  };
  const auto at = [](FaultKind kind, int n, std::uint64_t offset) {
    return Fault{.kind = kind, .block = 0, .entry = n, .last_entry = n, .offset = offset};
  };
  Fault out_of_order = at(FaultKind::out_of_order, 3, 578);
  out_of_order.word = out_of_order.last_word = "banana";
  out_of_order.other = "fig";
  out_of_order.other_entry = 2;
  Fault not_a_word = at(FaultKind::not_a_word, 2, 556);
  not_a_word.damage = EntryKind::control_byte;
  Fault unended = at(FaultKind::not_a_word, 4, 600);
  unended.damage = EntryKind::reserved_first_byte;
  const Case cases[] = {
      {"sound", 1, "apple" + std::string(17, '\0'), {"apple", "fig", "pear", "plum"}, std::nullopt},
      {"out of order",
       3,
       "banana" + std::string(16, '\0'),
       {"apple", "fig", "banana", "plum"},
       out_of_order},
      {"no word, listed as it stands",
       2,
       "f\x01g" + std::string(19, '\0'),
       {"apple", "f\x01g", "pear", "plum"},
       not_a_word},
      {"an empty entry, listed as its bytes",
       1,
       std::string(21, '\xFE') + '\0',
       {std::string(21, '\xFE'), "fig", "pear", "plum"},
       at(FaultKind::empty_among_words, 1, 534)},
      {"a low marker with a byte changed",
       0,
       std::string(20, '\x02') + "\x03" + '\0',
       {"apple", "fig", "pear", "plum"},
       at(FaultKind::low_marker, 0, 512)},
      // As the high marker does, a first byte 0xFD ends the listing; here
      // the marker itself follows.
      {"the last word led by 0xFD",
       4,
       "\xFDplum" + std::string(17, '\0'),
       {"apple", "fig", "pear"},
       unended},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes = testing::model_dictionary({"apple", "fig", "pear", "plum"});
    bytes.replace(512 + 22 * c.entry, 22, c.bytes);
    const auto [words, first] = listed(bytes);
    EXPECT_EQ(words, c.words);
    EXPECT_EQ(first, c.first);
  }
  // Only the first is named: the later ones are the check's to find.
  std::string bytes = testing::model_dictionary({"apple", "fig", "pear", "plum"});
  bytes.replace(512 + 22 * 3, 22, "banana" + std::string(16, '\0'));
  bytes.replace(512 + 22 * 4, 22, "apple" + std::string(17, '\0'));
  EXPECT_EQ(listed(bytes).second, out_of_order);
}

// An entry that only looks like the high marker ends the listing early;
// words after it, in the marker's block or in the blocks that follow it,
// make the listing fail: the words it gave are not all there are. So does a
// word in entry 0, where the low marker belongs. Other damage there is the
// first met, and the listing stands. A sound dictionary has nothing there.
TEST(Dictionary, AListingThatWouldLeaveWordsOutFails) {
  std::vector<std::string> thirty;
  for (int i = 1; i <= 30; ++i) thirty.push_back("w" + std::to_string(100 + i));
  const std::string marker = std::string(21, '\xFD') + '\0';
  struct Case {
    std::string name;
    std::string bytes;
    std::size_t words;
    Status status;
    std::optional<Fault> first;
  };
  const auto at = [](FaultKind kind, int block, int n, std::uint64_t offset) {
    return Fault{.kind = kind, .block = block, .entry = n, .last_entry = n, .offset = offset};
  };
  const auto with_entry = [](std::string bytes, int n, std::string entry) {
    entry.resize(22, '\0');
    return bytes.replace(512 + 22 * n, 22, entry);
  };
  const std::string sound = testing::model_dictionary(thirty);
  const std::string in_block = with_entry(sound, 10, marker);
  const std::string at_block_end = with_entry(sound, 22, marker);
  const std::string after_a_fault = with_entry(in_block, 3, "a");
  // One byte rotted to 0xFD: the words after it stand in its block.
  Fault rotted = at(FaultKind::not_a_word, 0, 3, 578);
  rotted.damage = EntryKind::reserved_first_byte;
  Fault out_of_order = at(FaultKind::out_of_order, 0, 3, 578);
  out_of_order.word = out_of_order.last_word = "a";
  out_of_order.other = "w102";
  out_of_order.other_entry = 2;
  // Blocks 1 and 2 of three swapped: the words of block 2 and the marker
  // come second, those of block 1 last.
  std::string swapped = testing::model_dictionary(testing::numbered_words(50));
  swapped = swapped.substr(0, 1018) + swapped.substr(1524, 506) + swapped.substr(1018, 506);
  const auto bytes_after = [](int block, std::uint64_t offset, std::uint64_t length) {
    return Fault{.kind = FaultKind::bytes_after_end,
                 .block = block,
                 .entry = -1,
                 .last_entry = -1,
                 .offset = offset,
                 .length = length};
  };
  // The 127 blocks a dictionary can have, and a block of words after them,
  // which no listing reads.
  const std::string full = testing::model_dictionary(testing::numbered_words(kMaxWords));
  std::string past_full = full;
  for (int slot = 0; slot < 23; ++slot) past_full += "w" + std::string(21, '\0');
  const auto words_after = [](Fault fault) { return Status{.step = Step::list, .fault = fault}; };
  // Blocks 0 and 1 swapped: a word stands in entry 0.
  std::string first_moved = testing::model_dictionary(testing::numbered_words(50));
  first_moved = first_moved.substr(0, 512) + first_moved.substr(1018, 506) +
                first_moved.substr(512, 506) + first_moved.substr(1524);
  const Case cases[] = {
      {"a word in entry 0", first_moved, 0, words_after(at(FaultKind::low_marker, 0, 0, 512)),
       std::nullopt},
      {"in its block", in_block, 9, words_after(at(FaultKind::not_empty_after_end, 0, 11, 754)),
       std::nullopt},
      {"in its block, after an entry that is no word", with_entry(in_block, 11, "x\x01"), 9,
       words_after(at(FaultKind::not_empty_after_end, 0, 12, 776)), std::nullopt},
      {"at its block's end", at_block_end, 21, words_after(bytes_after(1, 1018, 506)),
       std::nullopt},
      {"before a block", swapped, 27, words_after(bytes_after(2, 1524, 506)), std::nullopt},
      {"before a block cut short, a word in its whole entries", swapped.substr(0, 1524 + 50), 27,
       words_after(bytes_after(2, 1524, 50)), std::nullopt},
      {"after another fault", after_a_fault, 9,
       words_after(at(FaultKind::not_empty_after_end, 0, 11, 754)), out_of_order},
      {"a byte rotted to 0xFD",
       with_entry(sound, 3,
                  "\xFD"
                  "103"),
       2, words_after(at(FaultKind::not_empty_after_end, 0, 4, 600)), rotted},
      {"in its block, an entry that is no word",
       with_entry(sound, 32, "x\x01"),
       30,
       {},
       at(FaultKind::not_empty_after_end, 1, 32, 1216)},
      {"before a byte, which holds no word", sound + "\x1A", 30, {}, bytes_after(2, 1524, 1)},
      {"before a block of NUL bytes",
       sound + std::string(506, '\0'),
       30,
       {},
       bytes_after(2, 1524, 506)},
      {"before less than an entry's bytes of a word",
       sound + "w0",
       30,
       {},
       bytes_after(2, 1524, 2)},
      {"before a block past the 127th", past_full, kMaxWords, {}, bytes_after(127, 64774, 506)},
      {"sound, its marker at its block's end",
       testing::model_dictionary(std::vector<std::string>(thirty.begin(), thirty.begin() + 21)),
       21,
       {},
       std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Read as a run reads it, from a file; one that does not tell its
    // length is read to its end.
    testing::BadSectorFile file(c.bytes);
    const auto image = DictionaryImage::read(file);
    Reader reader(image);
    std::size_t words = 0;
    while (reader.next()) ++words;
    EXPECT_EQ(reader.status(), c.status);
    EXPECT_EQ(words, c.words);
    EXPECT_EQ(reader.first_fault(), c.first);
  }
}

// However many blocks it has, a sound dictionary is read in one read,
// since its file tells its length.
TEST(Dictionary, AListingReadsTheFileOnce) {
  for (const int words : {21, 22, 40, kMaxWords}) {
    SCOPED_TRACE(words);
    testing::MemoryFileSystem memory;
    memory.files["D"] =
        std::make_shared<std::string>(testing::model_dictionary(testing::numbered_words(words)));
    testing::FaultyFileSystem files(memory);
    const auto file = files.open("D", platform::OpenMode::read);
    const auto image = DictionaryImage::read(*file);
    Reader reader(image);
    int listed = 0;
    while (reader.next()) ++listed;
    EXPECT_TRUE(reader.status().ok());
    EXPECT_EQ(listed, words);
    EXPECT_EQ(files.count(testing::Operation::read), 1);
  }
}

// No listing reads past the 127 blocks a dictionary can have: words that
// run past them have no end it can reach.
TEST(Dictionary, AListingOfWordsPastThe127BlocksFails) {
  std::string bytes = testing::model_dictionary({}).substr(0, 512 + 22);
  while (bytes.size() < 512 + 22 * 3000u) bytes += "a" + std::string(21, '\0');
  bytes += std::string(21, '\xFD') + '\0';
  testing::SparseFile file(bytes, 512 + 506 * 131u);
  const auto image = DictionaryImage::read(file);
  EXPECT_EQ(file.bytes_read, 64774u);
  Reader reader(image);
  int words = 0;
  while (reader.next()) ++words;
  EXPECT_EQ(words, 2920);
  EXPECT_EQ(reader.status(), (Status{.step = Step::list,
                                     .fault = Fault{.kind = FaultKind::no_high_marker,
                                                    .block = 127,
                                                    .entry = 2921,
                                                    .last_entry = 2921,
                                                    .offset = 64774}}));
}

TEST(Dictionary, AFailedPositioningIsToldFromAFullDictionary) {
  // insert_word gives -1 for both (a full one: AFullDictionaryTakesNoMoreWords).
  testing::TempDir dir;
  testing::FaultyFileSystem file_system(platform::host_file_system());
  testing::write_file(dir.file("D"), "");
  const auto file = file_system.open(dir.file("D"), platform::OpenMode::update);
  ASSERT_NE(file, nullptr);
  Builder builder(*file);
  ASSERT_TRUE(builder.create().ok());
  // Into the fresh dictionary: a block read, then the high marker moved up.
  file_system.set_fault(testing::Fault{testing::Operation::position, 2});
  EXPECT_EQ(
      builder.insert("pear"),
      (Status{.step = Step::insert, .code = -1, .reason = testing::FaultyFileSystem::kFailure}));
  EXPECT_TRUE(file_system.fault_hit());
}

TEST(Dictionary, ABuilderRefusesAWordBelowTheLowMarker) {
  testing::MemoryFileSystem files;
  const auto file = file_holding(files, "");
  Builder builder(*file);
  ASSERT_TRUE(builder.create().ok());
  EXPECT_EQ(builder.insert("\x01"
                           "abc"),
            (Status{.step = Step::insert, .code = -97}));
  EXPECT_EQ(builder.words(), 0);
}

TEST(Dictionary, OnlyWordsBelowTheEndMarkerAreStorable) {
  EXPECT_TRUE(storable("a"));
  EXPECT_TRUE(storable("\xFC"));
  EXPECT_FALSE(storable(""));
  EXPECT_FALSE(storable("\xFD"));
  EXPECT_FALSE(
      storable("\xFF"
               "abc"));
}

}  // namespace
}  // namespace viruvu::dictionary
