// Building a full dictionary of 2,919 words in a fresh file, the words
// given in sorted, shuffled and reverse order. Reverse order is the
// dearest: every word goes in first and moves every entry of every block up
// one slot.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "dictionary/dictionary.h"
#include "platform/file_system.h"
#include "testing/temp_dir.h"
#include "testing/word_lists.h"

namespace viruvu::dictionary {
namespace {

enum class Order { sorted, shuffled, reverse };

std::vector<std::string> words_in(Order order) {
  auto words = testing::numbered_words(kMaxWords);
  if (order == Order::reverse) std::reverse(words.begin(), words.end());
  if (order == Order::shuffled) std::shuffle(words.begin(), words.end(), std::mt19937(42));
  return words;
}

void build_full_dictionary(benchmark::State& bench, Order order) {
  const auto words = words_in(order);
  testing::TempDir dir;
  const std::string path = dir.file("QN.D02");
  platform::FileSystem& file_system = platform::host_file_system();
  for (auto _ : bench) {
    bench.PauseTiming();
    testing::write_file(path, "");
    const auto file = file_system.open(path, platform::OpenMode::update);
    Builder builder(*file);
    if (!builder.create().ok()) bench.SkipWithError("create failed");
    bench.ResumeTiming();
    for (const auto& word : words) {
      if (!builder.insert(word).ok()) bench.SkipWithError("insert failed");
    }
    if (!builder.finish().ok()) bench.SkipWithError("finish failed");
  }
  bench.SetItemsProcessed(bench.iterations() * static_cast<std::int64_t>(words.size()));
}

BENCHMARK_CAPTURE(build_full_dictionary, sorted, Order::sorted)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(build_full_dictionary, shuffled, Order::shuffled)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(build_full_dictionary, reverse, Order::reverse)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace viruvu::dictionary
