// The damages a dictionary meets on old disks and in archives: each is found
// by the check, and each salvaged without a word invented and without
// losing a word its damage did not touch.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "dictionary/dictionary.h"
#include "testing/bad_sector_file.h"
#include "testing/dictionary_model.h"
#include "testing/print_fault.h"
#include "testing/word_lists.h"

namespace viruvu::dictionary {
namespace {

using BytesFile = testing::BadSectorFile;
using testing::model_dictionary;
using testing::numbered_words;

// The check and the salvage of what reading `file` gives.
CheckReport check_of(platform::File& file) { return check(DictionaryImage::read(file)); }
Salvage salvage_of(platform::File& file) { return salvage(DictionaryImage::read(file)); }

// 50 words, w0000 to w0049, in three blocks: entry n holds word n - 1 for n
// from 1 to 50, the high marker is entry 51, block 0 lies at 512, block 1
// at 1018, block 2 at 1524, and the file ends at 2030.
const std::vector<std::string> kWords = numbered_words(50);
const std::string kSound = model_dictionary(kWords);

// The 22 bytes of an entry holding `text`.
std::string entry_of(const std::string& text) {
  std::string bytes = text;
  bytes.resize(22, '\0');
  return bytes;
}

std::function<void(std::string&)> put_entry(int n, std::string bytes) {
  return [=](std::string& file) { file.replace(512 + 22 * n, 22, bytes); };
}

std::function<void(std::string&)> put_bytes(std::size_t offset, std::string bytes) {
  return [=](std::string& file) { file.replace(offset, bytes.size(), bytes); };
}

std::function<void(std::string&)> flip(std::size_t offset, std::uint8_t bit) {
  return [=](std::string& file) { file[offset] = static_cast<char>(file[offset] ^ bit); };
}

// The words left when those of the entries `lost` are gone, and `gained`
// are found in their place.
std::vector<std::string> words_but(std::vector<int> lost, std::vector<std::string> gained = {}) {
  std::vector<std::string> words = gained;
  for (int n = 1; n <= 50; ++n) {
    if (std::find(lost.begin(), lost.end(), n) == lost.end()) words.push_back(kWords[n - 1]);
  }
  std::sort(words.begin(), words.end());
  words.erase(std::unique(words.begin(), words.end()), words.end());
  return words;
}

std::vector<int> entries(int first, int last) {
  std::vector<int> numbers;
  for (int n = first; n <= last; ++n) numbers.push_back(n);
  return numbers;
}

Fault not_a_word(int block, int entry, int last, std::uint64_t offset, EntryKind damage) {
  return {.kind = FaultKind::not_a_word,
          .block = block,
          .entry = entry,
          .last_entry = last,
          .offset = offset,
          .damage = damage};
}

// Index key k, at offset 4k.
Fault key_fault(int key, std::uint64_t found, std::uint64_t expected) {
  return {.kind = FaultKind::index_key,
          .offset = 4u * static_cast<unsigned>(key),
          .found = found,
          .expected = expected,
          .key = key,
          .last_key = key};
}

// Sector 2, bytes 1024 to 1535, holds the last 16 bytes of entry 23,
// entries 24 to 45 and the first 12 bytes of entry 46.
Fault sector_2_lost(std::uint64_t fill) {
  return {.kind = FaultKind::lost_sector,
          .block = 1,
          .last_block = 2,
          .entry = 23,
          .last_entry = 46,
          .offset = 1024,
          .length = 512,
          .found = fill};
}

const Fault kCutInEntry30{.kind = FaultKind::cut_short,
                          .block = 1,
                          .entry = 30,
                          .last_entry = 30,
                          .offset = 1177,
                          .found = 159};

// Where the high marker was lost: the empty entries after its place are
// among the words, and the file ends without it.
const Fault kEmptiesAfterTheMarker{.kind = FaultKind::empty_among_words,
                                   .block = 2,
                                   .entry = 52,
                                   .last_entry = 68,
                                   .offset = 1656};
const Fault kNoHighMarkerAtTheEnd{
    .kind = FaultKind::no_high_marker, .block = 3, .entry = 69, .last_entry = 69, .offset = 2030};

// The blocks from `first` to `last`, moved to stand from block `to` on.
std::function<void(std::string&)> move_blocks(int first, int last, int to) {
  return [=](std::string& file) {
    const std::size_t begin = 512 + 506u * static_cast<unsigned>(first);
    const std::size_t length = 506u * static_cast<unsigned>(last - first + 1);
    const std::string blocks = file.substr(begin, length);
    file.erase(begin, length);
    file.insert(512 + 506u * static_cast<unsigned>(to), blocks);
  };
}

// A salvage's doubt of the word in entry n.
Fault doubt(FaultKind kind, int n, std::string word) {
  return {.kind = kind,
          .block = n / 23,
          .entry = n,
          .last_entry = n,
          .offset = 512 + 22u * static_cast<unsigned>(n),
          .word = std::move(word)};
}

// The doubts of the words in entries `first` to `last`, which hold the
// words from w0000 + `first_word` on: after the high marker of entry
// `marker`.
std::vector<Fault> after_marker(int first, int last, int first_word, int marker) {
  std::vector<Fault> doubts;
  for (int n = first; n <= last; ++n) {
    doubts.push_back(doubt(FaultKind::after_high_marker, n, kWords[first_word + n - first]));
    doubts.back().other_entry = marker;
  }
  return doubts;
}

Fault out_of_order(int n, std::string word, std::string other, int other_entry, bool sorts_after,
                   int last = -1, std::string last_word = {}) {
  Fault fault = doubt(FaultKind::out_of_order, n, word);
  fault.last_entry = last < 0 ? n : last;
  fault.last_word = last < 0 ? word : last_word;
  fault.other = std::move(other);
  fault.other_entry = other_entry;
  fault.sorts_after = sorts_after;
  return fault;
}

struct Damage {
  std::string name;
  std::function<void(std::string&)> damage;
  std::vector<Fault> faults;          // all the check finds, in order
  std::vector<std::string> salvaged;  // all the salvage finds
  std::vector<Fault> skipped;         // the places it passes over
  std::vector<Fault> doubtful = {};   // the words it keeps that it doubts
  bool no_dictionary = false;         // the salvage finds none in the file
};

const std::vector<Damage>& damages() {
  static const std::vector<Damage> kDamages = {
      {"cut inside the header",
       [](std::string& file) { file.resize(300); },
       {{.kind = FaultKind::header_cut, .offset = 300, .found = 300}},
       {},
       {{.kind = FaultKind::header_cut, .offset = 300, .found = 300}},
       {},
       true},
      {"cut after the header",
       [](std::string& file) { file.resize(512); },
       {{.kind = FaultKind::cut_short,
         .block = 0,
         .entry = 0,
         .last_entry = 0,
         .offset = 512,
         .found = 0}},
       {},
       {{.kind = FaultKind::cut_short,
         .block = 0,
         .entry = 0,
         .last_entry = 0,
         .offset = 512,
         .found = 0}},
       {},
       true},
      {"cut where a block begins",
       [](std::string& file) { file.resize(1524); },
       {{.kind = FaultKind::no_high_marker,
         .block = 2,
         .entry = 46,
         .last_entry = 46,
         .offset = 1524}},
       words_but(entries(46, 50)),
       {{.kind = FaultKind::no_high_marker,
         .block = 2,
         .entry = 46,
         .last_entry = 46,
         .offset = 1524}}},
      {"cut inside an entry",
       [](std::string& file) { file.resize(1177); },
       {kCutInEntry30},
       words_but(entries(30, 50)),
       {kCutInEntry30}},
      // Entry 23's word, w0022, and a NUL lie before the sector: it is kept.
      {"a zeroed sector",
       put_bytes(1024, std::string(512, '\0')),
       {sector_2_lost(0)},
       words_but(entries(24, 46)),
       {sector_2_lost(0)}},
      // Without the sector's rule, entry 46 would pass for a word of twelve
      // 0xF6 bytes.
      {"a sector filled with 0xF6",
       put_bytes(1024, std::string(512, '\xF6')),
       {sector_2_lost(0xF6)},
       words_but(entries(24, 46)),
       {sector_2_lost(0xF6)}},
      {"two sectors in a row zeroed, the header's kept",
       put_bytes(512, std::string(1024, '\0')),
       {{.kind = FaultKind::lost_sector,
         .block = 0,
         .last_block = 2,
         .entry = 0,
         .last_entry = 46,
         .offset = 512,
         .length = 1024,
         .found = 0}},
       words_but(entries(1, 46)),
       {{.kind = FaultKind::lost_sector,
         .block = 0,
         .last_block = 2,
         .entry = 0,
         .last_entry = 46,
         .offset = 512,
         .length = 1024,
         .found = 0}}},
      // The file's last 494 bytes, from the last 10 of entry 46 on: the
      // high marker goes with them, but not w0045 and its NUL.
      {"the last sector, short, filled with 0xF6",
       put_bytes(1536, std::string(494, '\xF6')),
       {{.kind = FaultKind::lost_sector,
         .block = 2,
         .entry = 46,
         .last_entry = 68,
         .offset = 1536,
         .length = 494,
         .found = 0xF6},
        kNoHighMarkerAtTheEnd},
       words_but(entries(47, 50)),
       {{.kind = FaultKind::lost_sector,
         .block = 2,
         .entry = 46,
         .last_entry = 68,
         .offset = 1536,
         .length = 494,
         .found = 0xF6},
        kNoHighMarkerAtTheEnd}},
      {"the header zeroed",
       put_bytes(0, std::string(512, '\0')),
       {key_fault(0, 0, 0x02020202),
        key_fault(1, 0, 0x77303032),
        key_fault(2, 0, 0x77303034),
        {.kind = FaultKind::absent_block_keys,
         .offset = 12,
         .expected = 0xFEFEFEFE,
         .key = 3,
         .last_key = 126},
        {.kind = FaultKind::entry_size, .offset = 509, .found = 0, .expected = 22},
        {.kind = FaultKind::entry_count, .offset = 510, .found = 0, .expected = 52}},
       kWords,
       {}},
      // Entry 0 then holds w0022, entry 23 the low marker, entry 24 w0000:
      // the header's index keys tell where both blocks belong, and there
      // their words are in order.
      {"blocks 0 and 1 swapped",
       move_blocks(1, 1, 0),
       {key_fault(1, 0x77303032, 0x02020202),
        {.kind = FaultKind::low_marker, .block = 0, .entry = 0, .last_entry = 0, .offset = 512},
        not_a_word(1, 23, 23, 1018, EntryKind::low_marker),
        out_of_order(24, "w0000", "w0044", 22, false, 45, "w0021")},
       kWords,
       {}},
      // The marker's block second, moved there: the index keys tell where
      // it belongs, after the words of block 1.
      {"blocks 1 and 2 swapped",
       move_blocks(2, 2, 1),
       {key_fault(1, 0x77303032, 0x77303034),
        {.kind = FaultKind::absent_block_keys,
         .offset = 8,
         .found = 0x77303034,
         .expected = 0xFEFEFEFE,
         .key = 2,
         .last_key = 2},
        {.kind = FaultKind::entry_count, .offset = 510, .found = 52, .expected = 29},
        {.kind = FaultKind::bytes_after_end, .block = 2, .offset = 1524, .length = 506}},
       kWords,
       {}},
      // So swapped, with a word of block 1 changed to one out of order where
      // the keys place it.
      {"blocks 1 and 2 swapped, a word changed",
       [](std::string& file) {
         move_blocks(2, 2, 1)(file);
         put_entry(50, entry_of("zzz"))(file);
       },
       {key_fault(1, 0x77303032, 0x77303034),
        {.kind = FaultKind::absent_block_keys,
         .offset = 8,
         .found = 0x77303034,
         .expected = 0xFEFEFEFE,
         .key = 2,
         .last_key = 2},
        {.kind = FaultKind::entry_count, .offset = 510, .found = 52, .expected = 29},
        {.kind = FaultKind::bytes_after_end, .block = 2, .offset = 1524, .length = 506}},
       words_but({27}, {"zzz"}),
       {},
       {[] {
         Fault moved = doubt(FaultKind::moved_block, 50, "zzz");
         moved.key = 1;
         return moved;
       }()}},
      // A copy of block 1 after it: the copy breaks the order but for its
      // last word, and the block it moved on stands in order.
      {"a block copied after itself",
       [](std::string& file) { file.insert(1524, file.substr(1018, 506)); },
       {key_fault(2, 0x77303034, 0x77303032), key_fault(3, 0xFEFEFEFE, 0x77303034),
        {.kind = FaultKind::entry_count, .offset = 510, .found = 52, .expected = 75},
        out_of_order(46, "w0022", "w0044", 45, false, 67, "w0043")},
       kWords,
       {}},
      // The check names the key; the salvage doubts the word it fits no more.
      {"a stale key",
       put_bytes(4, "w001"),
       {key_fault(1, 0x77303031, 0x77303032)},
       kWords,
       {},
       {[] {
         Fault unlike = doubt(FaultKind::unlike_key, 23, "w0022");
         unlike.key = 1;
         unlike.found = 0x77303031;
         return unlike;
       }()}},
      // With byte 508 damaged, the header's keys are not trusted: the word
      // they do not fit is no doubt.
      {"byte 508 not NUL, and a stale key",
       [](std::string& file) {
         put_bytes(508, "\x01")(file);
         put_bytes(4, "w001")(file);
       },
       {key_fault(1, 0x77303031, 0x77303032),
        {.kind = FaultKind::byte_508, .offset = 508, .found = 1, .expected = 0}},
       kWords,
       {}},
      {"a wrong count",
       put_bytes(510, std::string("\x00\x35", 2)),
       {{.kind = FaultKind::entry_count, .offset = 510, .found = 53, .expected = 52}},
       kWords,
       {}},
      {"a wrong entry size",
       put_bytes(509, "\x20"),
       {{.kind = FaultKind::entry_size, .offset = 509, .found = 32, .expected = 22}},
       kWords,
       {}},
      {"byte 508 not NUL",
       put_bytes(508, "\x01"),
       {{.kind = FaultKind::byte_508, .offset = 508, .found = 1, .expected = 0}},
       kWords,
       {}},
      {"a word appended",
       [](std::string& file) { file += entry_of("zzz"); },
       {{.kind = FaultKind::bytes_after_end, .block = 3, .offset = 2030, .length = 22}},
       words_but({}, {"zzz"}),
       {},
       {[] {
         Fault after = doubt(FaultKind::after_high_marker, 69, "zzz");
         after.other_entry = 51;
         return after;
       }()}},
      {"bytes appended",
       [](std::string& file) { file += "garbage!"; },
       {{.kind = FaultKind::bytes_after_end, .block = 3, .offset = 2030, .length = 8}},
       kWords,
       {{.kind = FaultKind::cut_short,
         .block = 3,
         .entry = 69,
         .last_entry = 69,
         .offset = 2038,
         .found = 8}}},
      {"an empty block appended",
       [](std::string& file) {
         for (int slot = 0; slot < 23; ++slot) file += std::string(21, '\xFE') + '\0';
       },
       {{.kind = FaultKind::bytes_after_end, .block = 3, .offset = 2030, .length = 506}},
       kWords,
       {}},
      // Of the two, the second breaks the order: the run kept is the one
      // that keeps the earlier words.
      {"words out of order",
       [](std::string& file) {
         put_entry(5, entry_of("w0005"))(file);
         put_entry(6, entry_of("w0004"))(file);
       },
       {out_of_order(6, "w0004", "w0005", 5, false)},
       kWords,
       {},
       {out_of_order(6, "w0004", "w0005", 5, false)}},
      {"a repeat away from its equal",
       put_entry(30, entry_of("w0010")),
       {out_of_order(30, "w0010", "w0028", 29, false)},
       words_but({30}),
       {}},
      // Not zebra's neighbours but zebra breaks the order.
      {"a word too high for its place",
       put_entry(10, entry_of("zebra")),
       {out_of_order(10, "zebra", "w0010", 11, true)},
       words_but({10}, {"zebra"}),
       {},
       {out_of_order(10, "zebra", "w0010", 11, true)}},
      {"an entry below the low marker",
       put_entry(1, entry_of("\x01"
                             "abc")),
       {not_a_word(0, 1, 1, 534, EntryKind::control_byte)},
       words_but({1}),
       {not_a_word(0, 1, 1, 534, EntryKind::control_byte)}},
      {"an entry led by 0xFE",
       put_entry(20, entry_of("\xFE"
                              "abc")),
       {not_a_word(0, 20, 20, 952, EntryKind::reserved_first_byte)},
       words_but({20}),
       {not_a_word(0, 20, 20, 952, EntryKind::reserved_first_byte)}},
      {"an entry led by 0xFF",
       put_entry(21, entry_of("\xFF")),
       {not_a_word(0, 21, 21, 974, EntryKind::reserved_first_byte)},
       words_but({21}),
       {not_a_word(0, 21, 21, 974, EntryKind::reserved_first_byte)}},
      {"the high marker zeroed",
       put_entry(51, std::string(22, '\0')),
       {not_a_word(2, 51, 51, 1634, EntryKind::begins_with_nul), kEmptiesAfterTheMarker,
        kNoHighMarkerAtTheEnd},
       kWords,
       {not_a_word(2, 51, 51, 1634, EntryKind::begins_with_nul), kNoHighMarkerAtTheEnd}},
      {"the high marker early",
       put_entry(15, std::string(21, '\xFD') + '\0'),
       {{.kind = FaultKind::absent_block_keys,
         .offset = 4,
         .found = 0x77303032,
         .expected = 0xFEFEFEFE,
         .key = 1,
         .last_key = 2},
        {.kind = FaultKind::entry_count, .offset = 510, .found = 52, .expected = 16},
        {.kind = FaultKind::not_empty_after_end,
         .block = 0,
         .entry = 16,
         .last_entry = 22,
         .offset = 864},
        {.kind = FaultKind::bytes_after_end, .block = 1, .offset = 1018, .length = 1012}},
       words_but({15}),
       {},
       after_marker(16, 50, 15, 15)},
      {"an empty entry among the words",
       put_entry(10, std::string(21, '\xFE') + '\0'),
       {{.kind = FaultKind::empty_among_words,
         .block = 0,
         .entry = 10,
         .last_entry = 10,
         .offset = 732}},
       words_but({10}),
       {}},
      {"an entry without a NUL",
       put_entry(7, "w0006" + std::string(17, 'x')),
       {not_a_word(0, 7, 7, 666, EntryKind::no_nul)},
       words_but({7}),
       {not_a_word(0, 7, 7, 666, EntryKind::no_nul)}},
      {"a control character inside a word",
       put_entry(40, entry_of("w0\t39")),
       {not_a_word(1, 40, 40, 1392, EntryKind::control_byte)},
       words_but({40}),
       {not_a_word(1, 40, 40, 1392, EntryKind::control_byte)}},
      {"a bit flipped in a NUL after a word",
       flip(512 + 22 * 3 + 10, 0x01),
       {not_a_word(0, 3, 3, 578, EntryKind::bytes_after_text)},
       words_but({3}),
       {not_a_word(0, 3, 3, 578, EntryKind::bytes_after_text)}},
      {"a bit flipped in the count",
       flip(511, 0x04),
       {{.kind = FaultKind::entry_count, .offset = 510, .found = 48, .expected = 52}},
       kWords,
       {}},
      // w0012 becomes wp012, which is a word in its own right: only its
      // place tells, and the salvage keeps it, named.
      {"a bit flipped in a word",
       flip(512 + 22 * 13 + 1, 0x40),
       {out_of_order(13, "wp012", "w0013", 14, true)},
       words_but({13}, {"wp012"}),
       {},
       {out_of_order(13, "wp012", "w0013", 14, true)}},
      // FC and 20 bytes of FD pass for a word: the check finds the marker
      // missing; the salvage passes the entry over.
      {"a bit flipped in the high marker's first byte",
       flip(512 + 22 * 51, 0x01),
       {kEmptiesAfterTheMarker, kNoHighMarkerAtTheEnd},
       kWords,
       {not_a_word(2, 51, 51, 1634, EntryKind::changed_fill), kNoHighMarkerAtTheEnd}},
      // The file's last entry, at its end, is the changed marker it looks
      // like: no word follows it.
      {"a bit flipped in the high marker's first byte, the file cut after it",
       [](std::string& file) {
         flip(512 + 22 * 51, 0x01)(file);
         file.resize(512 + 22 * 52);
       },
       {{.kind = FaultKind::cut_short,
         .block = 2,
         .entry = 52,
         .last_entry = 52,
         .offset = 1656,
         .found = 132}},
       kWords,
       {not_a_word(2, 51, 51, 1634, EntryKind::changed_fill),
        {.kind = FaultKind::cut_short,
         .block = 2,
         .entry = 52,
         .last_entry = 52,
         .offset = 1656,
         .found = 132}}},
      {"a bit flipped in an empty entry's first byte",
       flip(512 + 22 * 60, 0x80),
       {{.kind = FaultKind::not_empty_after_end,
         .block = 2,
         .entry = 60,
         .last_entry = 60,
         .offset = 1832}},
       kWords,
       {not_a_word(2, 60, 60, 1832, EntryKind::changed_fill)}},
      // A word of "~", 4 bytes of 0xFE, 0xFC and 15 of 0xFE.
      {"two bits flipped in an empty entry",
       [](std::string& file) {
         flip(512 + 22 * 60, 0x80)(file);
         flip(512 + 22 * 60 + 5, 0x02)(file);
       },
       {{.kind = FaultKind::not_empty_after_end,
         .block = 2,
         .entry = 60,
         .last_entry = 60,
         .offset = 1832}},
       words_but({}, {"~\xFE\xFE\xFE\xFE\xFC" + std::string(15, '\xFE')}),
       {},
       {[] {
         Fault fill =
             doubt(FaultKind::fill_run, 60, "~\xFE\xFE\xFE\xFE\xFC" + std::string(15, '\xFE'));
         fill.length = 15;
         return fill;
       }()}},
      // The marker reads as "}", 9 bytes of 0xFD, 0xFC and 10 of 0xFD, a word
      // in order: the words run on without their end.
      {"two bits flipped in the high marker",
       [](std::string& file) {
         flip(512 + 22 * 51, 0x80)(file);
         flip(512 + 22 * 51 + 10, 0x01)(file);
       },
       {kEmptiesAfterTheMarker, kNoHighMarkerAtTheEnd},
       words_but({}, {"}" + std::string(9, '\xFD') + "\xFC" + std::string(10, '\xFD')}),
       {kNoHighMarkerAtTheEnd},
       {[] {
         Fault fill = doubt(FaultKind::fill_run, 51,
                            "}" + std::string(9, '\xFD') + "\xFC" + std::string(10, '\xFD'));
         fill.length = 10;
         return fill;
       }()}},
      {"a bit flipped in the low marker",
       flip(512 + 5, 0x10),
       {{.kind = FaultKind::low_marker, .block = 0, .entry = 0, .last_entry = 0, .offset = 512}},
       kWords,
       {not_a_word(0, 0, 0, 512, EntryKind::changed_fill)}},
  };
  return kDamages;
}

TEST(Damages, EachIsFoundByTheCheckAndSalvagedWithoutAWordInventedOrLost) {
  for (const Damage& d : damages()) {
    SCOPED_TRACE(d.name);
    std::string bytes = kSound;
    d.damage(bytes);
    BytesFile file(bytes);
    const CheckReport report = check_of(file);
    EXPECT_EQ(report.faults, d.faults);
    EXPECT_FALSE(report.sound());

    const Salvage salvaged = salvage_of(file);
    EXPECT_EQ(salvaged.words, d.salvaged);
    EXPECT_EQ(salvaged.skipped, d.skipped);
    EXPECT_EQ(salvaged.doubtful, d.doubtful);
    const Status found =
        d.no_dictionary ? Status{.step = Step::salvage, .fault = d.skipped.front()} : Status{};
    EXPECT_EQ(salvaged.status, found);
  }
}

TEST(Damages, AFileCutAnywhereIsDamagedAndGivesBackEveryEntryBeforeTheCut) {
  for (std::size_t length = 0; length < kSound.size(); ++length) {
    SCOPED_TRACE(length);
    BytesFile file(kSound.substr(0, length));
    const CheckReport report = check_of(file);
    ASSERT_FALSE(report.sound());
    EXPECT_EQ(report.faults.size(), 1u);

    // The words' end is lost with the block it was in, or inside it.
    const FaultKind kind = length < 512                                ? FaultKind::header_cut
                           : length > 512 && (length - 512) % 506 == 0 ? FaultKind::no_high_marker
                                                                       : FaultKind::cut_short;
    EXPECT_EQ(report.faults.front().kind, kind);
    const int whole_entries = length < 512 ? 0 : static_cast<int>(length - 512) / 22;
    const Salvage salvaged = salvage_of(file);
    const int words = std::clamp(whole_entries - 1, 0, 50);
    EXPECT_EQ(salvaged.words, std::vector<std::string>(kWords.begin(), kWords.begin() + words));
    // Where the file ends is the place where its words may have been lost.
    EXPECT_EQ(salvaged.skipped, report.faults);
  }
}

TEST(Damages, AnUnreadableSectorCostsOnlyTheEntriesThatReachIntoIt) {
  BytesFile file(kSound, 1024, 1536);
  const auto unreadable = [](int block, int entry, int last) {
    return Fault{.kind = FaultKind::unreadable,
                 .block = block,
                 .entry = entry,
                 .last_entry = last,
                 .offset = 512 + 22u * static_cast<unsigned>(entry),
                 .reason = "Input/output error"};
  };
  const CheckReport report = check_of(file);
  EXPECT_EQ(report.faults, (std::vector<Fault>{unreadable(1, 23, 45), unreadable(2, 46, 46)}));

  // Entry 23's word and its NUL lie before the sector: the word is kept.
  const Salvage salvaged = salvage_of(file);
  EXPECT_EQ(salvaged.words, words_but(entries(24, 46)));
  EXPECT_EQ(salvaged.skipped, (std::vector<Fault>{unreadable(1, 24, 45), unreadable(2, 46, 46)}));
}

// What could not be read is no fault of the format: the check does not
// take the high marker for lost, nor the empty entries after it for
// entries among the words, where the marker may stand in a sector it could
// not read; it names the places, and the system's reason is why it fails.
TEST(Damages, AnUnreadableSectorIsNoFaultOfTheFormat) {
  // 45 words: the high marker is entry 46, at 1524, in sector 2 and 3.
  BytesFile file(model_dictionary(numbered_words(45)), 1100, 1101);
  const CheckReport report = check_of(file);
  const auto unreadable = [](int block, int entry, int last) {
    return Fault{.kind = FaultKind::unreadable,
                 .block = block,
                 .entry = entry,
                 .last_entry = last,
                 .offset = 512 + 22u * static_cast<unsigned>(entry),
                 .reason = "Input/output error"};
  };
  EXPECT_EQ(report.faults, (std::vector<Fault>{unreadable(1, 23, 45), unreadable(2, 46, 46)}));
  EXPECT_EQ(report.unread(), 2);
  EXPECT_EQ(report.status(), (Status{.step = Step::check, .reason = "Input/output error"}));
  // Damage elsewhere is still damage, and the system's reason still why.
  std::string damaged = model_dictionary(numbered_words(45));
  damaged[512 + 22 + 1] = '\x01';
  BytesFile both(damaged, 1100, 1101);
  const CheckReport both_report = check_of(both);
  EXPECT_EQ(both_report.faults.size(), 3u);
  EXPECT_EQ(both_report.unread(), 2);
  EXPECT_EQ(both_report.status(), (Status{.step = Step::check, .reason = "Input/output error"}));
}

TEST(Damages, AnUnreadableHeaderLeavesTheEntriesToCheck) {
  BytesFile file(kSound, 0, 512);
  EXPECT_EQ(check_of(file).faults,
            (std::vector<Fault>{{.kind = FaultKind::unreadable, .reason = "Input/output error"}}));
  EXPECT_EQ(salvage_of(file).words, kWords);
  // A file of less than a header that could not be read holds no
  // dictionary for the system's reason, not for its length.
  BytesFile short_file(kSound.substr(0, 300), 0, 512, true);
  EXPECT_EQ(salvage_of(short_file).status,
            (Status{.step = Step::salvage, .reason = "Input/output error"}));
}

TEST(Damages, AFileNoReadOfWhichSucceedsEndsAtTheLastBlock) {
  // Read in runs of 256 entries up to the end of the 127 blocks a
  // dictionary can have, entry 2920, sector by sector: each block's entries
  // are named as one place, then the words' missing end, and what follows,
  // unread. No entry was one the format writes: there is no dictionary.
  BytesFile file(kSound, 0, ~std::uint64_t{0});
  const Salvage salvaged = salvage_of(file);
  EXPECT_TRUE(salvaged.words.empty());
  ASSERT_EQ(salvaged.skipped.size(), 129u);
  EXPECT_EQ(salvaged.skipped[126].last_entry, 2920);
  const Fault no_end{.kind = FaultKind::no_high_marker,
                     .block = 127,
                     .entry = 2921,
                     .last_entry = 2921,
                     .offset = 64774};
  EXPECT_EQ(salvaged.skipped[127], no_end);
  EXPECT_EQ(salvaged.skipped[128], (Fault{.kind = FaultKind::unreadable,
                                          .block = 127,
                                          .offset = 64774,
                                          .reason = "Input/output error"}));
  // What could not be read is why there is nothing to salvage.
  EXPECT_EQ(salvaged.status, (Status{.step = Step::salvage, .reason = "Input/output error"}));
  // The header, the 127 blocks and the rest unread: the high marker may
  // stand in what could not be read, and its absence is no fault.
  const CheckReport report = check_of(file);
  EXPECT_EQ(report.faults.size(), 1u + 127u + 1u);
  EXPECT_EQ(report.unread(), 1 + 127 + 1);
}

// A file that cannot tell its length is read through to count the bytes
// after the last block, past the 127 blocks too: more than one read's worth.
TEST(Damages, TheBytesAfterTheLastBlockAreCountedWhereTheFileCannotTellItsLength) {
  BytesFile file(kSound + std::string(70000, '\x1A'));
  EXPECT_EQ(
      check_of(file).faults,
      (std::vector<Fault>{
          {.kind = FaultKind::bytes_after_end, .block = 3, .offset = 2030, .length = 70000}}));
  const Salvage salvaged = salvage_of(file);
  ASSERT_FALSE(salvaged.skipped.empty());
  EXPECT_EQ(
      salvaged.skipped.back(),
      (Fault{.kind = FaultKind::bytes_after_end, .block = 127, .offset = 64774, .length = 7256}));
  EXPECT_EQ(salvaged.words, kWords);
}

// Every size up to three blocks, and beyond them every block count with
// the high marker in its block's first, second and last slot.
TEST(Damages, SoundDictionariesOfEverySizeAreSound) {
  const std::vector<std::string> all = numbered_words(kMaxWords);
  for (int count = 0; count <= kMaxWords; ++count) {
    const int slot = (count + 1) % 23;
    if (count < 69 || slot <= 1 || slot == 22 || count == kMaxWords) {
      const std::vector<std::string> words(all.begin(), all.begin() + count);
      BytesFile file(model_dictionary(words));
      const CheckReport report = check_of(file);
      ASSERT_TRUE(report.sound()) << count << " words: " << report.faults.size() << " faults";
      EXPECT_EQ(report.words, count);
      EXPECT_EQ(report.blocks, (count + 1) / 23 + 1);
      if (count < 69 || count == kMaxWords) {
        EXPECT_EQ(salvage_of(file).words, words) << count;
      }
    }
  }
}

// A letter and 20 bytes of 0xFD or 0xFE is a word, though a marker with its
// first byte changed reads so too: among the words, it is taken for one.
TEST(Damages, AWordThatReadsAsAChangedMarkerIsSound) {
  const std::vector<std::string> words = {"a" + std::string(20, '\xFD'),
                                          "b" + std::string(20, '\xFE'), "cat"};
  BytesFile file(model_dictionary(words));
  const CheckReport report = check_of(file);
  EXPECT_TRUE(report.faults.empty());
  EXPECT_EQ(report.words, 3);
  const auto image = DictionaryImage::read(file);
  Reader reader(image);
  while (reader.next()) {
  }
  EXPECT_TRUE(reader.status().ok());
  EXPECT_FALSE(reader.first_fault());
  // The salvage keeps them too, as a word follows each; a doubtful entry
  // that empty entries follow is the changed marker it looks like.
  EXPECT_EQ(salvage_of(file).words, words);
  std::string changed_marker = model_dictionary({"cat"});
  changed_marker[512 + 2 * 22] = 'a';
  BytesFile damaged(changed_marker);
  const Salvage salvaged = salvage_of(damaged);
  EXPECT_EQ(salvaged.words, std::vector<std::string>{"cat"});
  ASSERT_FALSE(salvaged.skipped.empty());
  EXPECT_EQ(salvaged.skipped.front().kind, FaultKind::not_a_word);
  EXPECT_EQ(salvaged.skipped.front().entry, 2);
}

TEST(Damages, SoundEntriesOfEveryKindAreSound) {
  const std::vector<std::string> words = {
      " ",                   // the lowest byte of a text
      "\xFC",                // the highest first byte
      "a\xFD\xFE\xFF",       // any byte after the first
      std::string(21, '~'),  // the longest word
      "pear",
      "pear",  // equals side by side
      "Zebra",
      "apple",  // capitals first
  };
  BytesFile file(model_dictionary(words));
  const CheckReport report = check_of(file);
  EXPECT_TRUE(report.sound());
  EXPECT_EQ(report.words, 8);
  const Salvage salvaged = salvage_of(file);
  EXPECT_EQ(salvaged.words, (std::vector<std::string>{" ", "Zebra", "apple", "a\xFD\xFE\xFF",
                                                      "pear", std::string(21, '~'), "\xFC"}));
  EXPECT_EQ(salvaged.repeated, std::vector<std::string>{"pear"});
  EXPECT_TRUE(salvaged.skipped.empty());
}

}  // namespace
}  // namespace viruvu::dictionary
