// Of randomly damaged dictionaries (testing/damaged_dictionaries.h), from a
// fixed seed: the salvage keeps every word whose entry the damage left
// whole, names every word it keeps that the dictionary did not hold unless
// the damage left a sound word in order where it stands, which no check can
// see, and reads no further than a dictionary goes; a plain listing that
// ends as sound gives every word whose entry is whole.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "dictionary/dictionary.h"
#include "testing/damaged_dictionaries.h"
#include "testing/sparse_file.h"

namespace viruvu::dictionary {
namespace {

constexpr int kDictionaries = 2500;
// The 127 blocks a dictionary can have end at 64,774, inside the sector
// that ends here.
constexpr std::uint64_t kSectorsOfABlocks = 65024;

std::vector<std::string> words_of(const std::vector<Fault>& doubtful) {
  std::vector<std::string> words;
  for (const Fault& fault : doubtful) words.push_back(fault.word);
  return words;
}

// The words whose 22 bytes stand as the dictionary wrote them.
std::set<std::string> wholly_untouched(const testing::DamagedDictionary& d) {
  std::set<std::string> words;
  const std::set<std::string> held(d.words.begin(), d.words.end());
  for (std::uint64_t offset = 512; offset + 22 <= d.bytes.size() && offset < 64774; offset += 22) {
    const auto word = testing::word_at(d, offset);
    if (word && held.contains(*word)) words.insert(*word);
  }
  return words;
}

TEST(SalvageProperty, KeepsEveryUntouchedWordAndNamesEveryWordItDoubts) {
  std::mt19937 random(34);
  int invented = 0;
  for (int i = 0; i < kDictionaries; ++i) {
    const testing::DamagedDictionary d = testing::damaged_dictionary(random);
    SCOPED_TRACE(::testing::Message()
                 << "dictionary " << i << " of " << d.words.size() << " words: " << d.damage);
    testing::SparseFile file(d.bytes, d.length);
    const Salvage salvaged = salvage(DictionaryImage::read(file));
    EXPECT_LE(file.bytes_read, kSectorsOfABlocks);
    const auto doubtful = words_of(salvaged.doubtful);
    EXPECT_TRUE(std::includes(salvaged.words.begin(), salvaged.words.end(), doubtful.begin(),
                              doubtful.end()));
    const testing::SalvageJudged judged = testing::judge_salvage(d, salvaged.words, doubtful);
    EXPECT_EQ(judged.untouched_lost, std::vector<std::string>{});
    EXPECT_EQ(judged.invented_unnamed, std::vector<std::string>{});
    // A file that holds no dictionary holds no word whose entry is whole.
    if (!salvaged.status.ok()) {
      EXPECT_EQ(salvaged.status.step, Step::salvage);
      EXPECT_TRUE(salvaged.words.empty() && judged.untouched.empty());
    }
    invented += static_cast<int>(judged.invented_named.size());
  }
  // The damages make words the salvage names.
  EXPECT_GT(invented, 0);
}

TEST(SalvageProperty, APlainListingThatEndsAsSoundGivesEveryWholeWord) {
  std::mt19937 random(34);
  for (int i = 0; i < kDictionaries; ++i) {
    const testing::DamagedDictionary d = testing::damaged_dictionary(random);
    SCOPED_TRACE(::testing::Message()
                 << "dictionary " << i << " of " << d.words.size() << " words: " << d.damage);
    testing::SparseFile file(d.bytes, d.length);
    const auto image = DictionaryImage::read(file);
    Reader reader(image);
    std::set<std::string> listed;
    while (const auto word = reader.next()) listed.insert(*word);
    if (!reader.status().ok()) continue;
    const std::set<std::string> whole = wholly_untouched(d);
    EXPECT_TRUE(std::includes(listed.begin(), listed.end(), whole.begin(), whole.end()));
  }
}

}  // namespace
}  // namespace viruvu::dictionary
