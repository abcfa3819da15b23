#include <functional>

#include "driver/known_words.h"
#include "driver/pipeline.h"
#include "driver/refusals.h"
#include "driver/run.h"
#include "driver/standard_streams.h"
#include "driver/tally.h"
#include "wordlist/code_page_filters.h"
#include "wordlist/lists.h"

namespace viruvu::driver {
namespace {

// The words of the dictionary a merge adds to, read and checked in the
// run's turn (its file closed again), or none when there is none yet.
// Nothing, after saying why, when it cannot be opened, or is damaged or
// could not be read whole: such a one is never merged into.
std::optional<std::unique_ptr<DictionarySource>> old_dictionary(const Run& run,
                                                                const std::string& path) {
  if (!run.merge || !run.file_system.identify(path)) return nullptr;
  const auto file = run.file_system.open(path, platform::OpenMode::read);
  if (!file) {
    run.messages.cannot_open(path, run.file_system.failure());
    return std::nullopt;
  }
  auto old = std::make_unique<DictionarySource>(dictionary::DictionaryImage::read(*file));
  int words = 0;
  if (const auto status = old->count(words); !status.ok()) {
    run.messages.dictionary_failed(status, path);
    return std::nullopt;
  }
  return old;
}

// An import from standard input that brought no word would replace a
// dictionary that holds words with one that holds none: most often the
// input was a file's that the shell could not open (`cat misspelt |
// viruvu -y -l - W dir`). Such a dictionary is kept, after saying why, and
// so is one whose words cannot be counted; replacing one that holds no
// words, or creating the first, loses nothing. A merge keeps every word
// anyway, and a list named as a file keeps the plain rule. `left_out`
// words of the input, if any, were left out.
bool kept_for_empty_input(const Run& run, const std::string& path, int words_taken, int left_out) {
  if (!run.word_list_stream || run.merge || words_taken > 0) return false;
  if (!run.file_system.identify(path)) return false;
  const auto file = run.file_system.open(path, platform::OpenMode::read);
  std::optional<int> words;
  if (file) {
    const auto report = dictionary::check(dictionary::DictionaryImage::read(*file));
    if (report.sound()) words = report.words;
  }
  if (words == 0) return false;
  run.messages.no_word_from_input(path, words, left_out);
  return true;
}

// Opens the words of `list`, whose file is open, their losses to `tally`;
// false, after saying why, when it cannot be read as its format says.
bool open_words(const Run& run, ListToImport& list, Tally& tally) {
  list.words = wordlist::open_list(*list.file->bytes, list.format, run.code_page != nullptr, tally,
                                   run.code_page);
  if (const auto& trouble = list.words->trouble()) {
    run.messages.list_failed(list.path, trouble);
    return false;
  }
  return true;
}

// Takes the words of `list` into `sink`, their losses to `tally`: merging,
// those `known` finds in the old dictionary are only counted. The number
// of those, or nothing, after saying why, when the sink took no more or the
// list could not be read to its end. A list of --everywhere's says what it
// brought, and what of it was left out.
std::optional<int> take_words(const Run& run, ListToImport& list, KnownWords* known,
                              DictionarySink& sink, Tally& tally,
                              const std::function<int(const dictionary::Status&)>& failed) {
  Messages& say = run.messages;
  const int left_out = tally.left_out();
  const int added = sink.added();
  const int repeated = sink.already_there();
  std::optional<NewWords> new_words;
  std::optional<wordlist::ToCodePage> in_code_page;
  wordlist::WordSource& words = known ? static_cast<wordlist::WordSource&>(new_words.emplace(
                                            *list.words, *known, tally, run.code_page))
                                      : in_code_page.emplace(*list.words, run.code_page, tally);
  if (!pump(words, sink)) {
    failed(sink.status());
    return std::nullopt;
  }
  if (const auto& trouble = list.words->trouble()) {
    say.list_failed(list.path, trouble);
    return std::nullopt;
  }
  const wordlist::ListShape& shape = list.words->shape();
  if (shape.of_code_page) say.taken_in_code_page(run.code_page->number());
  if (shape.nul_line != 0 && run.refuse_no_text) {
    say.list_failed(list.path,
                    {.kind = wordlist::ListTrouble::Kind::no_text, .line = shape.nul_line});
    return std::nullopt;
  }
  const int known_there = new_words ? new_words->already_there() : 0;
  if (list.found) {
    say.list_taken(*list.found, sink.added() - added, sink.already_there() - repeated + known_there,
                   tally.left_out() - left_out);
  }
  return known_there;
}

}  // namespace

int import_run(const Run& run) {
  const auto paths = refusals_before_question(run, false);
  if (!paths) return 1;
  if (!run.confirmed(false)) return 0;

  ListFile* list = open_word_list(run, paths->word_list);
  if (!list) return 1;
  std::vector<ListToImport> lists(1);
  lists[0] = {.path = paths->word_list, .file = list, .format = run.format};
  return import_lists(run, paths->dictionary, lists);
}

int import_lists(const Run& run, const std::string& path, std::vector<ListToImport>& lists) {
  Messages& say = run.messages;
  platform::FileSystem& files = run.file_system;
  Tally tally(say);
  for (ListToImport& list : lists) {
    if (!open_words(run, list, tally)) return 1;
  }
  const auto turn = run.take_turn(path, [&](const platform::Failure& reason) {
    say.dictionary_failed(dictionary::no_file(reason), path);
  });
  if (!turn) return 1;
  auto old = old_dictionary(run, path);
  if (!old) return 1;
  // The new dictionary is built beside the old one, which it replaces only
  // once it is complete.
  const auto replacement = files.create_replacement(path);
  if (!replacement) return say.dictionary_failed(dictionary::no_file(files.failure()), path);
  platform::File& file = replacement->file();
  const auto failed = [&](const dictionary::Status& status) {
    return say.dictionary_failed(status, path);
  };
  dictionary::Builder dictionary(file,
                                 run.merge ? dictionary::Lookups::kept : dictionary::Lookups::none);
  if (const auto status = dictionary.create(); !status.ok()) return failed(status);
  say.creating_dictionary();

  DictionarySink sink(dictionary, tally,
                      {.merge = run.merge,
                       .count_past_limit = run.count_past_limit,
                       .list_is_text = run.code_page != nullptr});
  if (*old && !sink.keep(**old)) return failed(sink.status());
  // Merging, the lists' words the old dictionary holds are only counted.
  std::optional<KnownWords> known;
  if (*old) known.emplace(**old, run.code_page);
  int known_there = 0;
  for (ListToImport& list : lists) {
    const auto taken = take_words(run, list, known ? &*known : nullptr, sink, tally, failed);
    if (!taken) return 1;
    known_there += *taken;
  }
  if (kept_for_empty_input(run, path, dictionary.words(), tally.left_out())) return 1;
  if (sink.past_limit()) say.too_many(sink.would_hold(), sink.would_hold_at_least());
  if (!sink.finish()) return failed(sink.status());
  if (!run.put_in_place(*replacement, path, [] {})) return 1;
  say.word_count(dictionary.words());
  if (run.merge) say.merged(sink.added(), sink.already_there() + known_there, tally.left_out());
  say.splits_noted(lists.front().path, false, tally.split());
  for (const ListToImport& list : lists) {
    const wordlist::ListShape& shape = list.words->shape();
    if (shape.nul_line != 0) say.no_text_noted(list.path, shape.nul_line);
    if (shape.utf8_beyond_ascii) say.utf8_noted(list.path);
  }
  return 0;
}

}  // namespace viruvu::driver
