#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace viruvu::testing {

// A dictionary of random words with random damage done to it, as old disks
// and archives do it: bits flipped, bytes rotted (to 0xFD among others),
// sectors zeroed or wiped with 0xF6, the file cut, blocks swapped or copied
// over or after others, bytes or words appended, the file grown huge with
// NUL bytes as a sparse file reads; one to three of them.
struct DamagedDictionary {
  std::vector<std::string> words;  // the words the dictionary held, sorted
  std::string sound;               // its bytes before the damage
  std::string bytes;               // and after
  std::uint64_t length = 0;        // the file's length: NUL bytes follow `bytes` to it
  std::string damage;              // what was done, for a test's trace
};

DamagedDictionary damaged_dictionary(std::mt19937& random);

// Judgements made from the file format alone, apart from the program's own.
//
// The text of the sound word entry at `offset` of the file: 1 to 21 bytes
// of 0x20 or above, the first below 0xFD, then NUL bytes to the entry's end.
std::optional<std::string> word_at(const DamagedDictionary& dictionary, std::uint64_t offset);

// The text of the word a salvage may keep at `offset`: a sound word entry
// that reaches into no lost sector, or an entry whose text and a NUL lie
// wholly before the first lost sector it reaches into.
std::optional<std::string> salvageable_word_at(const DamagedDictionary& dictionary,
                                               std::uint64_t offset);

// Whether the byte at `offset` lies in a sector (512 bytes from a multiple
// of 512 on, from 512 on, or what the file holds of it: 43 bytes or more)
// all of one byte.
bool in_lost_sector(const DamagedDictionary& dictionary, std::uint64_t offset);

// The words of the dictionary whose entries the damage left whole: the
// entry of each stands, moved or not, among the 127 blocks a dictionary can
// have, its text and the NUL after it as they were and its other bytes NUL
// or in a lost sector.
std::vector<std::string> untouched_words(const DamagedDictionary& dictionary);

// What a salvage of the dictionary made of its words, word by word.
struct SalvageJudged {
  // Words it kept that the dictionary did not hold: named doubtful; not
  // named, but sound words in order where they stand (no check can see
  // them: see `in_order_where_it_stands`); and not named though they are
  // not.
  std::vector<std::string> invented_named;
  std::vector<std::string> invented_unseen;
  std::vector<std::string> invented_unnamed;
  // Words whose entries the damage left whole, and those of them it lost.
  std::vector<std::string> untouched;
  std::vector<std::string> untouched_lost;
  // The dictionary's own words it named doubtful.
  std::vector<std::string> held_named;
};

// `salvaged` are the words a salvage kept, in dictionary order, and
// `doubtful` those of them it named. An invented word not named is taken
// to be one no check can see when some entry of the file holds it as a
// salvage may keep it, without 4 bytes of 0xFD to 0xFF in a row, no lower
// than the nearest word before that entry, nor higher than the nearest
// after it, of the words kept, not named and standing once, in the file or
// in its block (which may have been moved); and, after the file's first
// high marker, only where such a word follows it: the words go on there.
SalvageJudged judge_salvage(const DamagedDictionary& dictionary,
                            const std::vector<std::string>& salvaged,
                            const std::vector<std::string>& doubtful);

}  // namespace viruvu::testing
