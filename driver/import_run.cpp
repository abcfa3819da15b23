#include "driver/known_words.h"
#include "driver/pipeline.h"
#include "driver/refusals.h"
#include "driver/run.h"
#include "driver/standard_streams.h"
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
// anyway, and a list named as a file keeps the plain rule.
bool kept_for_empty_input(const Run& run, const std::string& path, int words_taken) {
  if (!run.word_list_stream || run.merge || words_taken > 0) return false;
  if (!run.file_system.identify(path)) return false;
  const auto file = run.file_system.open(path, platform::OpenMode::read);
  std::optional<int> words;
  if (file) {
    const auto report = dictionary::check(dictionary::DictionaryImage::read(*file));
    if (report.sound()) words = report.words;
  }
  if (words == 0) return false;
  run.messages.no_word_from_input(path, words);
  return true;
}

}  // namespace

int import_run(const Run& run) {
  Messages& say = run.messages;
  platform::FileSystem& files = run.file_system;
  const auto paths = refusals_before_question(run, false);
  if (!paths) return 1;
  if (!run.confirmed(false)) return 0;

  ListFile* list = open_word_list(run, paths->word_list);
  if (!list) return 1;
  const auto opened =
      wordlist::open_list(*list->bytes, run.format, run.code_page != nullptr, say, run.code_page);
  if (const auto& trouble = opened->trouble()) return say.list_failed(paths->word_list, trouble);
  const auto turn = run.take_turn(paths->dictionary, [&](const platform::Failure& reason) {
    say.dictionary_failed(dictionary::no_file(reason), paths->dictionary);
  });
  if (!turn) return 1;
  auto old = old_dictionary(run, paths->dictionary);
  if (!old) return 1;
  // The new dictionary is built beside the old one, which it replaces only
  // once it is complete.
  const auto replacement = files.create_replacement(paths->dictionary);
  if (!replacement) {
    return say.dictionary_failed(dictionary::no_file(files.failure()), paths->dictionary);
  }
  platform::File& file = replacement->file();
  const auto failed = [&](const dictionary::Status& status) {
    return say.dictionary_failed(status, paths->dictionary);
  };
  dictionary::Builder dictionary(file,
                                 run.merge ? dictionary::Lookups::kept : dictionary::Lookups::none);
  if (const auto status = dictionary.create(); !status.ok()) return failed(status);
  say.creating_dictionary();

  DictionarySink sink(dictionary, say,
                      {.merge = run.merge,
                       .count_past_limit = run.count_past_limit,
                       .list_is_text = run.code_page != nullptr});
  if (*old && !sink.keep(**old)) return failed(sink.status());
  // Merging, the list's words the old dictionary holds are only counted.
  std::optional<KnownWords> known;
  std::optional<NewWords> new_words;
  std::optional<wordlist::ToCodePage> in_code_page;
  wordlist::WordSource& words =
      *old ? static_cast<wordlist::WordSource&>(new_words.emplace(
                 *opened, known.emplace(**old, run.code_page), say, run.code_page))
           : in_code_page.emplace(*opened, run.code_page, say);
  if (!pump(words, sink)) return failed(sink.status());
  if (const auto& trouble = opened->trouble()) return say.list_failed(paths->word_list, trouble);
  if (opened->shape().of_code_page) say.taken_in_code_page(run.code_page->number());
  const std::size_t nul_line = opened->shape().nul_line;
  if (nul_line != 0 && run.refuse_no_text) {
    return say.list_failed(paths->word_list,
                           {.kind = wordlist::ListTrouble::Kind::no_text, .line = nul_line});
  }
  if (kept_for_empty_input(run, paths->dictionary, dictionary.words())) return 1;
  if (sink.past_limit()) say.too_many(sink.would_hold(), sink.would_hold_at_least());
  if (!sink.finish()) return failed(sink.status());
  if (!run.put_in_place(*replacement, paths->dictionary, [] {})) return 1;
  say.word_count(dictionary.words());
  if (run.merge) {
    say.merged(sink.added(), sink.already_there() + (new_words ? new_words->already_there() : 0));
  }
  say.splits_noted(paths->word_list, false);
  if (nul_line != 0) say.no_text_noted(paths->word_list, nul_line);
  if (opened->shape().utf8_beyond_ascii) say.utf8_noted(paths->word_list);
  return 0;
}

}  // namespace viruvu::driver
