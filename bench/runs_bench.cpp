// Whole runs, as the program makes them: a plain import of a full
// dictionary's words beside a merge of the same words into a dictionary
// that holds them, and dry runs of both; a check and a salvage of a full
// dictionary beside a plain export; run as the program itself, the
// peak memory of merges with a full dictionary and a 200 MB list, one that
// fits and one that goes past the limit, and of a check, a salvage and a
// plain export of a dictionary grown, sparse, to 1 GiB.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

#include "bench/program.h"
#include "driver/viruvu.h"
#include "platform/file_system.h"
#include "testing/dictionary_model.h"
#include "testing/scripted_console.h"
#include "testing/temp_dir.h"
#include "testing/word_lists.h"

namespace viruvu {
namespace {

enum class Order { sorted, shuffled };

std::vector<std::string> full_list(Order order) {
  auto words = testing::numbered_words(2919);
  if (order == Order::shuffled) std::shuffle(words.begin(), words.end(), std::mt19937(42));
  return words;
}

// One run of the program in this process, on `dir`, the question answered.
void run(const std::vector<std::string>& options, const testing::TempDir& dir,
         benchmark::State& bench) {
  std::vector<std::string> arguments{"viruvu", "-y"};
  arguments.insert(arguments.end(), options.begin(), options.end());
  arguments.insert(arguments.end(), {dir.path(), dir.path()});
  testing::ScriptedConsole console("");
  if (driver::run_viruvu(arguments, console, platform::host_file_system()) != 0) {
    bench.SkipWithError(console.output().c_str());
  }
}

// An import of the list, into a dictionary that holds the same words when
// merging.
void import(benchmark::State& bench, Order order, std::vector<std::string> options) {
  const auto words = full_list(order);
  testing::TempDir dir;
  testing::write_file(dir.file("PERSONAL.LEX"), testing::lines_of(words));
  const std::string full = testing::model_dictionary(words);
  for (auto _ : bench) {
    bench.PauseTiming();
    testing::write_file(dir.file("QN.D02"), full);
    bench.ResumeTiming();
    run(options, dir, bench);
  }
  bench.SetItemsProcessed(bench.iterations() * static_cast<std::int64_t>(words.size()));
}

void export_words(benchmark::State& bench, std::vector<std::string> options) {
  const auto words = full_list(Order::sorted);
  testing::TempDir dir;
  testing::write_file(dir.file("QN.D02"), testing::model_dictionary(words));
  const std::string list = testing::lines_of(words);
  for (auto _ : bench) {
    bench.PauseTiming();
    testing::write_file(dir.file("PERSONAL.LEX"), list);
    bench.ResumeTiming();
    run(options, dir, bench);
  }
  bench.SetItemsProcessed(bench.iterations() * static_cast<std::int64_t>(words.size()));
}

BENCHMARK_CAPTURE(import, plain_sorted, Order::sorted, {"W"})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(import, merge_sorted, Order::sorted, {"-m", "W"})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(import, dry_run_merge_sorted, Order::sorted, {"-n", "-m", "W"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(import, plain_shuffled, Order::shuffled, {"W"})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(import, merge_shuffled, Order::shuffled, {"-m", "W"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(export_words, plain, {"R"})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(export_words, merge, {"-m", "R"})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(export_words, dry_run_merge, {"-n", "-m", "R"})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(export_words, salvage, {"--salvage", "R"})->Unit(benchmark::kMillisecond);

void check(benchmark::State& bench) {
  const auto words = full_list(Order::sorted);
  testing::TempDir dir;
  testing::write_file(dir.file("QN.D02"), testing::model_dictionary(words));
  for (auto _ : bench) run({"C"}, dir, bench);
  bench.SetItemsProcessed(bench.iterations() * static_cast<std::int64_t>(words.size()));
}
BENCHMARK(check)->Unit(benchmark::kMillisecond);

// What the 200 MB list holds besides the dictionary's own words.
enum class Extra { none, words_past_the_limit };

// A merge of a full dictionary and a word list of 200 MB. With words past
// the limit, the import fails after counting every one of them, which it
// must do in bounded memory too.
void peak_memory(benchmark::State& bench, std::string letter, Extra extra, int expected_status) {
  testing::TempDir dir;
  const auto words = full_list(Order::shuffled);
  testing::write_file(dir.file("QN.D02"), testing::model_dictionary(words));
  std::string block = testing::lines_of(words);
  if (extra == Extra::words_past_the_limit) {
    block += testing::lines_of(testing::numbered_words(2919, "other"));
  }
  {
    std::ofstream list(dir.file("PERSONAL.LEX"), std::ios::binary);
    for (std::size_t size = 0; size < 200'000'000; size += block.size()) list << block;
  }
  benchmarks::Measured measured;
  for (auto _ : bench) {
    measured =
        benchmarks::measure({benchmarks::program(), "-y", "-m", letter, dir.path(), dir.path()});
  }
  if (measured.status != expected_status) bench.SkipWithError("the run ended otherwise");
  bench.counters["peak_KiB"] = static_cast<double>(measured.peak_kib);
}

BENCHMARK_CAPTURE(peak_memory, import_200MB_list, std::string("W"), Extra::none, 0)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(peak_memory, import_200MB_list_past_the_limit, std::string("W"),
                  Extra::words_past_the_limit, 1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(peak_memory, export_200MB_list, std::string("R"), Extra::words_past_the_limit, 0)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// 50 words and NUL bytes to 1 GiB, as a sparse file reads: every run reads
// no further than the 127 blocks a dictionary can have, and names the rest
// once.
void sparse_gigabyte(benchmark::State& bench, std::vector<std::string> options,
                     int expected_status) {
  testing::TempDir dir;
  testing::write_file(dir.file("QN.D02"), testing::model_dictionary(testing::numbered_words(50)));
  std::filesystem::resize_file(dir.file("QN.D02"), std::uint64_t{1} << 30);
  std::vector<std::string> arguments = {benchmarks::program(), "-y"};
  arguments.insert(arguments.end(), options.begin(), options.end());
  arguments.insert(arguments.end(), {dir.path(), dir.path()});
  benchmarks::Measured measured;
  for (auto _ : bench) measured = benchmarks::measure(arguments);
  if (measured.status != expected_status) bench.SkipWithError("the run ended otherwise");
  bench.counters["peak_KiB"] = static_cast<double>(measured.peak_kib);
}

BENCHMARK_CAPTURE(sparse_gigabyte, salvage, {"--salvage", "R"}, 0)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(sparse_gigabyte, check, {"C"}, 1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(sparse_gigabyte, plain_export, {"R"}, 0)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace viruvu
