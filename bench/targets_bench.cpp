// Each run the program must keep up with, beside the command it is held
// against, measured in turns in one benchmark so that both see the same
// machine: a merge of a million words beside `sort -u` of the same words,
// a merge of new words and every format and code page beside the plain run
// of the same words. Each row reports the medians of both (ms,
// reference_ms), the median of the ratios of each run to the reference run
// just before it, which a busy machine disturbs least, and the ratio it
// must keep below (target).
// Every run is the program itself, started afresh, with real files.
//
//   viruvu_bench --benchmark_filter=side_by_side [--viruvu=PATH]

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>

#include "bench/program.h"
#include "testing/dictionary_model.h"
#include "testing/temp_dir.h"
#include "testing/word_lists.h"

namespace viruvu {
namespace {

constexpr int kRounds = 31;
constexpr int kListWords = 1'000'000;

// One command, and what must stand in its folder before it starts (not
// timed).
struct Command {
  std::vector<std::string> arguments = {};  // for the program; empty for the shell's `shell`
  std::string shell = {};
  std::function<void()> prepare = [] {};
};

struct Row {
  Command run = {};
  Command reference = {};
  double target = 0;         // the ratio the run must keep below
  std::string trouble = {};  // why the row could not be set up
};

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

std::optional<double> milliseconds_of(const Command& command) {
  command.prepare();
  const benchmarks::Measured measured = command.arguments.empty()
                                            ? benchmarks::measure_shell(command.shell)
                                            : benchmarks::measure(command.arguments);
  if (measured.status != 0) return std::nullopt;
  return measured.milliseconds;
}

void side_by_side(benchmark::State& bench, const std::function<Row()>& make_row) {
  const Row row = make_row();
  if (!row.trouble.empty()) bench.SkipWithError(row.trouble.c_str());
  for (auto _ : bench) {
    std::vector<double> runs;
    std::vector<double> references;
    std::vector<double> ratios;  // of each run to the reference just before it
    for (int round = 0; round < kRounds; ++round) {
      const auto reference = milliseconds_of(row.reference);
      const auto run = milliseconds_of(row.run);
      if (!reference || !run) {
        bench.SkipWithError(!run ? "the run failed" : "the reference failed");
        return;
      }
      references.push_back(*reference);
      runs.push_back(*run);
      ratios.push_back(*run / *reference);
    }
    const double run = median(runs);
    bench.SetIterationTime(run / 1000);
    bench.counters["ms"] = run;
    bench.counters["reference_ms"] = median(references);
    bench.counters["ratio"] = median(ratios);
    bench.counters["target"] = row.target;
  }
}

// `count` words of letters alone, which every program takes as words,
// that sort in the order they are made: waaa, waab, ...
std::vector<std::string> lettered_words(int count) {
  std::vector<std::string> words;
  for (int i = 0; i < count; ++i) {
    words.push_back({'w', static_cast<char>('a' + i / 676), static_cast<char>('a' + i / 26 % 26),
                     static_cast<char>('a' + i % 26)});
  }
  return words;
}

// The dictionary's words in code page 850, for the plain runs: é, à, ü,
// ö and ß are its letters beyond ASCII.
std::vector<std::string> in_code_page_850(const std::vector<std::string>& utf8) {
  const std::pair<std::string_view, std::string_view> letters[] = {{"\xC3\xA9", "\x82"},
                                                                   {"\xC3\xA0", "\x85"},
                                                                   {"\xC3\xBC", "\x81"},
                                                                   {"\xC3\xB6", "\x94"},
                                                                   {"\xC3\x9F", "\xE1"}};
  std::vector<std::string> bytes;
  for (std::string word : utf8) {
    for (const auto& [text, byte] : letters) {
      for (std::size_t at; (at = word.find(text)) != std::string::npos;) {
        word.replace(at, text.size(), byte);
      }
    }
    bytes.push_back(word);
  }
  return bytes;
}

// The words of a full dictionary, and lists and dictionaries of them, made
// once for every row.
struct Words {
  testing::TempDir dir;
  std::vector<std::string> words = lettered_words(2919);
  // The same words, each after été: letters beyond ASCII that code page
  // 850 has.
  std::vector<std::string> accented;
  // French and German words, UTF-8 and composed, each with é, à, ü, ö or ß,
  // which code page 850 has: a full dictionary of them, its bytes.
  std::vector<std::string> french_and_german;

  Words() {
    for (const auto& word : words) accented.push_back("\xC3\xA9t\xC3\xA9" + word);  // été
    const std::string stems[] = {"caf\xC3\xA9", "d\xC3\xA9j\xC3\xA0",
                                 "\xC3\xBC"
                                 "ber",
                                 "sch\xC3\xB6n",
                                 "stra\xC3\x9F"
                                 "e"};  // café déjà über schön straße
    for (std::size_t i = 0; i < words.size(); ++i) {
      french_and_german.push_back(stems[i % 5] + words[i].substr(1));
    }
    testing::write_file(file("words"), testing::lines_of(words));
    testing::write_file(file("full.D02"), testing::model_dictionary(words));
    testing::write_file(file("french_and_german_words"), testing::lines_of(french_and_german));
    testing::write_file(file("french_and_german.D02"),
                        testing::model_dictionary(in_code_page_850(french_and_german)));
    std::vector<std::string> first_919(words.begin(), words.begin() + 919);
    testing::write_file(file("first_919.D02"), testing::model_dictionary(first_919));
    write_list(words, "list");
    write_list(french_and_german, "french_and_german_list");
  }

  // A million lines of `of`, picked at random, each ended by CR LF.
  void write_list(const std::vector<std::string>& of, const std::string& name) const {
    std::mt19937 random(42);
    std::uniform_int_distribution<std::size_t> pick(0, of.size() - 1);
    std::ofstream list(file(name), std::ios::binary);
    for (int i = 0; i < kListWords; ++i) list << of[pick(random)] << "\r\n";
  }

  std::string file(const std::string& name) const { return dir.file(name); }
};

const Words& words() {
  static const Words kWords;
  return kWords;
}

void copy(const std::string& from, const std::string& to) {
  std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
}

// A folder of its own for a row's run or its reference, and the program's
// command lines in it.
class Folder {
 public:
  std::string file(const std::string& name) const { return dir_.file(name); }

  std::vector<std::string> viruvu(std::vector<std::string> options, const std::string& letter,
                                  bool with_list_file = false) const {
    options.insert(options.begin(), {benchmarks::program(), "-y"});
    options.insert(options.end(), {letter, dir_.path()});
    if (!with_list_file) options.push_back(dir_.path());
    return options;
  }

 private:
  testing::TempDir dir_;
};

// `cat words list | LC_ALL=C sort -u > out`, of a full dictionary's words
// (the file `words`) and a million-line list of them (`list`).
Command sort_unique(const Folder& folder, const std::string& words_file = "words",
                    const std::string& list = "list") {
  return {.shell = "cat '" + words().file(words_file) + "' '" + words().file(list) +
                   "' | LC_ALL=C sort -u > '" + folder.file("out") + "'"};
}

// A merge of a full dictionary (`dictionary`) and a million-line list of
// its words, either way, beside `sort -u` of the same words.
Row merge_of_a_million_lines(const std::string& letter, const std::string& dictionary,
                             const std::string& words_file, const std::string& list) {
  static std::vector<std::unique_ptr<Folder>> folders;
  const Folder& run = *folders.emplace_back(std::make_unique<Folder>());
  const Folder& reference = *folders.emplace_back(std::make_unique<Folder>());
  copy(words().file(dictionary), run.file("QN.D02"));
  copy(words().file(list), run.file("PERSONAL.LEX"));
  return {.run = {.arguments = run.viruvu({"-m", "-c", "850"}, letter)},
          .reference = sort_unique(reference, words_file, list),
          .target = 1.0};
}

// The plain import of the full dictionary's words, `words` as a list of the
// dictionary's own bytes.
Command plain_import(const Folder& folder, const std::vector<std::string>& words) {
  testing::write_file(folder.file("PERSONAL.LEX"), testing::lines_of(words));
  return {.arguments = folder.viruvu({}, "W")};
}

Row import_merge_with_no_dictionary() {
  static const Folder run, reference;
  testing::write_file(run.file("PERSONAL.LEX"), testing::lines_of(words().words));
  return {.run = {.arguments = run.viruvu({"-m", "-c", "850"}, "W"),
                  .prepare = [] { std::filesystem::remove(run.file("QN.D02")); }},
          .reference = plain_import(reference, words().words),
          .target = 1.5};
}

Row import_merge_into_919_words() {
  static const Folder run, reference;
  const std::vector<std::string> last_2000(words().words.begin() + 919, words().words.end());
  testing::write_file(run.file("PERSONAL.LEX"), testing::lines_of(last_2000));
  return {.run = {.arguments = run.viruvu({"-m", "-c", "850"}, "W"),
                  .prepare = [] { copy(words().file("first_919.D02"), run.file("QN.D02")); }},
          .reference = plain_import(reference, words().words),
          .target = 1.5};
}

// A list in each program's own form, as the export writes it; with a code
// page, the words are UTF-8 text.
struct Format {
  std::vector<std::string> options;
  std::string file;  // the list's name
};

std::vector<std::string> with_list(const Format& format, const Folder& folder) {
  auto options = format.options;
  if (!format.file.empty()) options.insert(options.end(), {"-l", folder.file(format.file)});
  return options;
}

// An import of the list the program's own export wrote, beside the plain
// import of the same words.
Row format_import(const Format& format, const std::vector<std::string>& text_words) {
  static std::vector<std::unique_ptr<Folder>> folders;
  const Folder& run = *folders.emplace_back(std::make_unique<Folder>());
  const Folder& reference = *folders.emplace_back(std::make_unique<Folder>());
  testing::write_file(run.file("QN.D02"), testing::model_dictionary(text_words));
  // The list, as the program's own export writes it.
  if (benchmarks::measure(run.viruvu(with_list(format, run), "R", !format.file.empty())).status) {
    return {.trouble = "the export that writes the list failed"};
  }
  return {.run = {.arguments = run.viruvu(with_list(format, run), "W", !format.file.empty())},
          .reference = plain_import(reference, in_code_page_850(text_words)),
          .target = 1.15};
}

// An export into the program's list, beside the plain export of the same
// words.
Row format_export(const Format& format, const std::vector<std::string>& text_words) {
  static std::vector<std::unique_ptr<Folder>> folders;
  const Folder& run = *folders.emplace_back(std::make_unique<Folder>());
  const Folder& reference = *folders.emplace_back(std::make_unique<Folder>());
  testing::write_file(run.file("QN.D02"), testing::model_dictionary(text_words));
  testing::write_file(reference.file("QN.D02"),
                      testing::model_dictionary(in_code_page_850(text_words)));
  return {.run = {.arguments = run.viruvu(with_list(format, run), "R", !format.file.empty())},
          .reference = {.arguments = reference.viruvu({}, "R")},
          .target = 1.15};
}

void register_rows() {
  const auto add = [](const std::string& name, std::function<Row()> make_row) {
    benchmark::RegisterBenchmark(("side_by_side/" + name).c_str(), side_by_side, make_row)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  };
  add("W_m_c850_1M_words_all_there",
      [] { return merge_of_a_million_lines("W", "full.D02", "words", "list"); });
  add("R_m_c850_onto_1M_lines",
      [] { return merge_of_a_million_lines("R", "full.D02", "words", "list"); });
  add("W_m_c850_1M_accented_words_all_there", [] {
    return merge_of_a_million_lines("W", "french_and_german.D02", "french_and_german_words",
                                    "french_and_german_list");
  });
  add("R_m_c850_onto_1M_accented_lines", [] {
    return merge_of_a_million_lines("R", "french_and_german.D02", "french_and_german_words",
                                    "french_and_german_list");
  });
  add("W_m_c850_2919_new_words", import_merge_with_no_dictionary);
  add("W_m_c850_2000_new_words_into_919", import_merge_into_919_words);

  const Format formats[] = {
      {{"-c", "850"}, ""},
      {{"-f", "hunspell", "-c", "850"}, "words.dic"},
      {{"-f", "aspell", "--lang", "fr", "-c", "850"}, "fr.pws"},
      {{"-f", "libreoffice", "-c", "850"}, "standard.dic"},
      {{"-f", "word", "-c", "850"}, "CUSTOM.DIC"},
      {{"-f", "enchant", "-c", "850"}, "fr.dic"},
      {{"-f", "firefox", "-c", "850"}, "persdict.dat"},
      {{"-f", "chrome", "-c", "850"}, "Custom Dictionary.txt"},
  };
  for (const Format& format : formats) {
    std::string name;
    for (const auto& option : format.options) name += (name.empty() ? "" : "_") + option;
    add("W_" + name, [format] { return format_import(format, words().words); });
    add("R_" + name, [format] { return format_export(format, words().words); });
  }
  const Format code_page = formats[0];
  add("W_c850_accented", [code_page] { return format_import(code_page, words().accented); });
  add("R_c850_accented", [code_page] { return format_export(code_page, words().accented); });
}

const bool kRegistered = (register_rows(), true);

}  // namespace
}  // namespace viruvu
