// --find lists every personal list of the programs the program knows, at
// their places (places.h), and --everywhere merges the dictionary's words
// onto each of them (R) or theirs into the dictionary (W).

#include <algorithm>

#include "driver/pipeline.h"
#include "driver/refusals.h"
#include "driver/run.h"
#include "wordlist/lists.h"

namespace viruvu::driver {
namespace {

// Passes over what reading a list loses: --find only counts its words.
class Unnamed final : public wordlist::Losses {
 public:
  void lost(const wordlist::Loss&) override {}
};

// The words of `list`, read as its program reads them; none, after saying
// why, when it cannot be opened or read.
std::optional<std::size_t> words_of(const FoundList& list, Messages& say,
                                    platform::FileSystem& file_system) {
  const auto file = file_system.open(list.path, platform::OpenMode::read);
  if (!file) {
    const platform::Failure why = file_system.failure();
    say.found(list, std::nullopt);
    say.cannot_open(list.path, why);
    return std::nullopt;
  }
  const auto format = wordlist::text_format(list.format, {});
  Unnamed unnamed;
  wordlist::FileBytes bytes(*file);
  const auto words = wordlist::open_list(bytes, format.get(), true, unnamed);
  std::size_t count = 0;
  while (!words->trouble() && words->next()) ++count;
  if (const auto& trouble = words->trouble()) {
    say.found(list, std::nullopt);
    say.list_failed(list.path, trouble);
    return std::nullopt;
  }
  say.found(list, count);
  return count;
}

std::size_t in_use(const std::vector<FoundList>& lists) {
  return static_cast<std::size_t>(std::count_if(
      lists.begin(), lists.end(), [](const FoundList& list) { return list.in_use.has_value(); }));
}

// The dictionary's words, counted before any list is merged onto: the
// line that counts them comes once, before the lists'. False, after saying
// why, when it cannot be opened or counted.
bool dictionary_counted(const Run& run, const std::string& path) {
  Messages& say = run.messages;
  const auto file = run.file_system.open(path, platform::OpenMode::read);
  if (!file) {
    say.cannot_open(path, run.file_system.failure());
    return false;
  }
  DictionarySource words(dictionary::DictionaryImage::read(*file));
  int count = 0;
  if (const auto status = words.count(count); !status.ok()) {
    say.dictionary_failed(status, path);
    return false;
  }
  say.reading_dictionary();
  say.word_count(count);
  return true;
}

// R: each list not in use gets the dictionary's words it lacks, as `R -m
// -l FILE -f FORMAT` gives them, in its own turn and replacement; a list
// in use is named and left as it was. A merge that fails stops the run:
// the lists before it keep their new words, and it and those after it are
// as they were.
int export_everywhere(const Run& given, const std::vector<FoundList>& lists) {
  Messages& say = given.messages;
  const auto dictionary = dictionary_refusals(given, true);
  if (!dictionary) return 1;
  const std::size_t changing = lists.size() - in_use(lists);
  if (changing > 0 && !given.confirmed_everywhere(changing, true)) return 0;
  if (changing > 0 && !dictionary_counted(given, *dictionary)) return 1;
  std::size_t merged = 0;
  for (const FoundList& list : lists) {
    if (list.in_use) {
      say.list_in_use(list);
      continue;
    }
    const auto format = wordlist::text_format(list.format, {.language = list.language});
    ListFile file;
    Run run = given;
    run.word_list_file = list.path;
    run.list_file = &file;
    run.format = format.get();
    run.found_list = &list;
    if (export_run(run) != 0) return say.everywhere_stopped(list, merged, changing - merged - 1);
    ++merged;
  }
  say.everywhere_done(merged, lists.size() - changing);
  return 0;
}

// W: one new dictionary, from the old one's words and every list's, in
// use or not: reading a list changes nothing.
int import_everywhere(const Run& run, const std::vector<FoundList>& lists) {
  const auto dictionary = dictionary_refusals(run, false);
  if (!dictionary) return 1;
  if (!run.confirmed_everywhere(lists.size(), false)) return 0;
  std::vector<std::unique_ptr<wordlist::TextFormat>> formats;
  std::vector<std::unique_ptr<ListFile>> files;
  std::vector<ListToImport> taken;
  for (const FoundList& list : lists) {
    files.push_back(std::make_unique<ListFile>());
    files.back()->hold(run.file_system.open(list.path, platform::OpenMode::read));
    if (!files.back()->file) {
      return run.messages.cannot_open(list.path, run.file_system.failure());
    }
    formats.push_back(wordlist::text_format(list.format, {.language = list.language}));
    taken.push_back({.path = list.path,
                     .file = files.back().get(),
                     .format = formats.back().get(),
                     .found = &list});
  }
  return import_lists(run, *dictionary, taken);
}

}  // namespace

int find_run(Messages& messages, platform::FileSystem& file_system,
             const platform::Environment& environment) {
  const auto lists = find_lists(file_system, environment);
  int status = 0;
  for (const FoundList& list : lists) {
    if (!words_of(list, messages, file_system)) status = 1;
  }
  messages.found_total(lists.size(), in_use(lists));
  return status;
}

int everywhere_run(const Run& run, const platform::Environment& environment, bool export_run) {
  const auto lists = find_lists(run.file_system, environment);
  if (lists.empty()) {
    run.messages.found_total(0, 0);
    return 0;
  }
  return export_run ? export_everywhere(run, lists) : import_everywhere(run, lists);
}

}  // namespace viruvu::driver
