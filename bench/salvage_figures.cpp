// The salvage's figures on randomly damaged dictionaries of a seed
// (testing/damaged_dictionaries.h): the words it kept that the dictionary
// did not hold, named doubtful or not; the words whose entries the damage
// left whole, and those it lost; the dictionary's own words it named; the
// most lines it printed and bytes it read; and how the plain listings of
// the same files ended.
//
//   salvage_figures [COUNT [SEED]]    (2,500 dictionaries of seed 34)

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "dictionary/dictionary.h"
#include "testing/damaged_dictionaries.h"
#include "testing/sparse_file.h"

namespace {

using viruvu::testing::DamagedDictionary;

struct Figures {
  long dictionaries = 0;
  long with_invented = 0;
  long invented_named = 0;
  long invented_unseen = 0;
  long invented_unnamed = 0;
  long untouched = 0;
  long untouched_lost = 0;
  long held_named = 0;
  long no_dictionary = 0;
  std::size_t most_lines = 0;
  std::uint64_t most_bytes_read = 0;
  long listings_failed = 0;
  long listings_short = 0;  // ended as sound, without a word whose entry is untouched
  long words_short = 0;
};

void salvage_figures(const DamagedDictionary& d, Figures& figures) {
  viruvu::testing::SparseFile file(d.bytes, d.length);
  const auto image = viruvu::dictionary::DictionaryImage::read(file);
  const viruvu::dictionary::Salvage salvaged = viruvu::dictionary::salvage(image);
  std::vector<std::string> doubtful;
  for (const auto& fault : salvaged.doubtful) doubtful.push_back(fault.word);
  const auto judged = viruvu::testing::judge_salvage(d, salvaged.words, doubtful);
  const auto invented =
      judged.invented_named.size() + judged.invented_unseen.size() + judged.invented_unnamed.size();
  figures.with_invented += invented > 0 ? 1 : 0;
  figures.invented_named += static_cast<long>(judged.invented_named.size());
  figures.invented_unseen += static_cast<long>(judged.invented_unseen.size());
  figures.invented_unnamed += static_cast<long>(judged.invented_unnamed.size());
  figures.untouched += static_cast<long>(judged.untouched.size());
  figures.untouched_lost += static_cast<long>(judged.untouched_lost.size());
  figures.held_named += static_cast<long>(judged.held_named.size());
  figures.no_dictionary += salvaged.status.ok() ? 0 : 1;
  const std::size_t lines =
      salvaged.skipped.size() + salvaged.doubtful.size() + salvaged.repeated.size() + 1;
  figures.most_lines = std::max(figures.most_lines, lines);
  figures.most_bytes_read = std::max(figures.most_bytes_read, file.bytes_read);
}

void listing_figures(const DamagedDictionary& d, Figures& figures) {
  viruvu::testing::SparseFile file(d.bytes, d.length);
  const auto image = viruvu::dictionary::DictionaryImage::read(file);
  viruvu::dictionary::Reader reader(image);
  std::set<std::string> listed;
  while (const auto word = reader.next()) listed.insert(*word);
  if (!reader.status().ok()) {
    ++figures.listings_failed;
    return;
  }
  long missing = 0;
  for (const std::string& word : viruvu::testing::untouched_words(d)) {
    missing += listed.contains(word) ? 0 : 1;
  }
  figures.listings_short += missing > 0 ? 1 : 0;
  figures.words_short += missing;
}

}  // namespace

int main(int argc, char** argv) {
  const long count = argc > 1 ? std::atol(argv[1]) : 2500;
  const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atol(argv[2])) : 34;
  std::mt19937 random(seed);
  Figures figures;
  for (long i = 0; i < count; ++i) {
    const DamagedDictionary d = viruvu::testing::damaged_dictionary(random);
    ++figures.dictionaries;
    salvage_figures(d, figures);
    listing_figures(d, figures);
  }
  std::printf("%ld damaged dictionaries of seed %u\n", figures.dictionaries, seed);
  std::printf("salvage: words not in the dictionary, kept: %ld in %ld files\n",
              figures.invented_named + figures.invented_unseen + figures.invented_unnamed,
              figures.with_invented);
  std::printf("  named doubtful: %ld\n", figures.invented_named);
  std::printf("  not named, sound words in order where they stand: %ld\n", figures.invented_unseen);
  std::printf("  not named otherwise: %ld\n", figures.invented_unnamed);
  std::printf("salvage: untouched words: %ld, lost: %ld\n", figures.untouched,
              figures.untouched_lost);
  std::printf("salvage: the dictionary's own words named doubtful: %ld\n", figures.held_named);
  std::printf("salvage: files without a dictionary, failed: %ld\n", figures.no_dictionary);
  std::printf("salvage: most lines printed: %zu, most bytes read: %llu\n", figures.most_lines,
              static_cast<unsigned long long>(figures.most_bytes_read));
  std::printf(
      "plain listing: failed %ld; ended as sound without untouched words: %ld files, %ld words\n",
      figures.listings_failed, figures.listings_short, figures.words_short);
  return 0;
}
