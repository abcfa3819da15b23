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

// Passes over what reading the old list loses: it stays in the list as it
// was. But a word of a list of bytes that a byte with the top bit set
// split is held as a whole where the dictionary holds it whole: the list
// was written so, and a merge that added it again would add it each time.
class WholeRunsHeld final : public wordlist::Losses {
 public:
  WholeRunsHeld(const DictionaryWords& found, std::vector<bool>& held)
      : found_(found), held_(held) {}

  void lost(const wordlist::Loss& loss) override {
    if (loss.kind != wordlist::LossKind::split) return;
    if (const int number = found_.find(loss.word)) held_[static_cast<std::size_t>(number)] = true;
  }

 private:
  const DictionaryWords& found_;
  std::vector<bool>& held_;
};

// The word list a merge adds to, read through once: which of the
// dictionary's words it holds, and what adding to it needs. No list when
// there is none yet.
struct OldList {
  std::unique_ptr<wordlist::WordList> list = nullptr;
  std::vector<bool> held = {};
};

// Reads the old list through, for which of the dictionary's words it holds;
// nothing, after saying why, when it cannot be read as its format says. A
// merge never builds on a damaged dictionary, with or without a list.
std::optional<OldList> read_old_list(const Run& run, const Paths& paths, DictionaryWords& found) {
  Messages& say = run.messages;
  if (!run.merge) return OldList{};
  int words = 0;
  if (const auto status = found.count(words); !status.ok()) {
    say.dictionary_failed(status, paths.dictionary);
    return std::nullopt;
  }
  if (!run.list_file->file && !run.file_system.identify(paths.word_list)) return OldList{};
  ListFile* file = open_word_list(run, paths.word_list);
  if (!file) return std::nullopt;
  OldList old;
  WholeRunsHeld unnamed(found, old.held);
  old.list = wordlist::open_list(*file->bytes, run.format, run.code_page != nullptr, unnamed,
                                 run.code_page);
  KnownWords known(found, run.code_page);
  mark_held(*old.list, known, words, old.held);
  if (const auto& trouble = old.list->trouble()) {
    say.list_failed(paths.word_list, trouble);
    return std::nullopt;
  }
  // A merge is a run with options: it adds to no file that is no text.
  if (const std::size_t line = old.list->shape().nul_line) {
    say.list_failed(paths.word_list, {.kind = wordlist::ListTrouble::Kind::no_text, .line = line});
    return std::nullopt;
  }
  if (old.list->shape().of_code_page) say.taken_in_code_page(run.code_page->number());
  return old;
}

// The rules the list is written by: the format's, in the language the old
// list's header names, when it names one. Null, after saying why, when the
// language given disagrees with it, or a list that must name its language
// would name none.
const wordlist::TextFormat* rules_for(const Run& run, const OldList& old, const std::string& path,
                                      std::unique_ptr<wordlist::TextFormat>& in_language) {
  const wordlist::TextFormat* format = run.format;
  const auto named =
      format && old.list ? format->language_in(old.list->shape().first_line) : std::nullopt;
  // A list found at its place names its language by its name, which its
  // header's overrules.
  if (named && !format->language().empty() && format->language() != *named && !run.found_list) {
    run.messages.language_disagrees(path, *named, format->language());
    return nullptr;
  }
  if (named) in_language = format->in_language(*named);
  if (in_language) return in_language.get();
  if (format && format->names_language() && format->language().empty()) {
    run.messages.language_needed(format->rules());
    return nullptr;
  }
  return format;
}

// The dictionary's words as the export takes them: its entries as they
// stand, or, with --salvage, the sound words of every entry, whose repeats
// go to `tally`.
struct ExportedWords {
  std::unique_ptr<DictionarySource> entries = nullptr;
  std::unique_ptr<SalvagedSource> salvaged = nullptr;

  DictionaryWords& words() const {
    if (entries) return *entries;
    return *salvaged;
  }
};

ExportedWords exported_words(const Run& run, dictionary::DictionaryImage image, Tally& tally) {
  if (!run.salvage) return {.entries = std::make_unique<DictionarySource>(std::move(image))};
  return {.salvaged =
              std::make_unique<SalvagedSource>(dictionary::salvage(image), tally, run.messages)};
}

}  // namespace

int export_run(const Run& run) {
  Messages& say = run.messages;
  platform::FileSystem& files = run.file_system;
  const auto paths = refusals_before_question(run, true);
  if (!paths) return 1;
  if (!run.confirmed(true)) return 0;

  // The dictionary is opened first, so that a missing one leaves the word
  // list as it was, and read in the run's turn; the new list takes the old
  // one's place only once it is complete.
  auto dictionary = files.open(paths->dictionary, platform::OpenMode::read);
  if (!dictionary) return say.cannot_open(paths->dictionary, files.failure());
  const auto turn = take_word_list_turn(run, paths->word_list);
  if (!turn) return 1;
  Tally tally(say);
  const ExportedWords exported =
      exported_words(run, dictionary::DictionaryImage::read(*dictionary), tally);
  dictionary.reset();
  DictionaryWords& words = exported.words();
  auto old = read_old_list(run, *paths, words);
  if (!old) return 1;
  std::unique_ptr<wordlist::TextFormat> in_language;
  const wordlist::TextFormat* format = rules_for(run, *old, paths->word_list, in_language);
  if (run.format && !format) return 1;
  const auto list = create_word_list(run, paths->word_list);
  if (!list) return 1;
  if (!run.found_list) say.reading_dictionary();
  if (exported.salvaged) {
    for (const auto& place : exported.salvaged->skipped()) say.fault(place);
  }

  // Every word of the dictionary, or, merging, those the old list lacks,
  // each once.
  MissingWords missing(words, std::move(old->held));
  wordlist::WordSource& taken = run.merge ? static_cast<wordlist::WordSource&>(missing) : words;
  const bool of_bytes = !run.code_page && !run.format;  // a PERSONAL.LEX of the dictionary's bytes
  PlainImportWatch watched(taken, tally, of_bytes, run.merge);
  wordlist::FromCodePage text(run.format ? taken : static_cast<wordlist::WordSource&>(watched),
                              run.code_page);
  const auto writer = wordlist::list_writer(list->file(), format, tally, old->list.get());
  const bool done = pump(text, *writer) && writer->finish();
  if (exported.entries && exported.entries->first_fault()) {
    say.damage_met(paths->dictionary, *exported.entries->first_fault());
  }
  if (!words.status().ok()) return say.dictionary_failed(words.status(), paths->dictionary);
  if (!done && writer->trouble()) return say.list_failed(paths->word_list, writer->trouble());
  if (!done) return say.words_not_written(paths->word_list, list->file().failure());
  const auto close_old = [&] {
    old->list.reset();
    run.list_file->close();
  };
  if (!run.put_in_place(*list, paths->word_list, close_old)) return 1;
  say.written(static_cast<long>(writer->added()));
  if (run.found_list) {
    say.list_merged(*run.found_list, static_cast<int>(writer->added()), missing.already_there(),
                    tally.left_out(), missing.repeats());
    return 0;
  }
  if (exported.salvaged) {
    say.recovered(words.words(), exported.salvaged->doubtful(),
                  static_cast<int>(exported.salvaged->skipped().size()));
  } else {
    say.word_count(words.words());
  }
  if (run.merge) {
    say.merged(static_cast<int>(writer->added()), missing.already_there(), tally.left_out(),
               missing.repeats());
  }
  say.splits_noted(paths->dictionary, true, tally.split());
  say.unread_noted(paths->dictionary, run.merge, tally.unread_ahead());
  return 0;
}

}  // namespace viruvu::driver
