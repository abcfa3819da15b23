#include "driver/files.h"
#include "driver/pipeline.h"
#include "driver/run.h"
#include "wordlist/code_page_filters.h"
#include "wordlist/list_appender.h"
#include "wordlist/lists.h"
#include "wordlist/text_list_reader.h"

namespace viruvu::driver {
namespace {

// Passes over what reading the old list loses: it stays in the list as it
// was.
class Unnamed final : public wordlist::Losses {
 public:
  void lost(const wordlist::Loss&) override {}
};

// The word list a merge adds to, read through: which of the dictionary's
// words it holds, and its shape; no file when there is no list yet.
struct OldList {
  std::unique_ptr<platform::File> file = nullptr;
  std::unique_ptr<wordlist::ListSource> words = nullptr;
  wordlist::Charset charset = wordlist::Charset::utf8;
  std::vector<bool> held = {};
};

bool is_empty(platform::File& file) {
  std::uint8_t byte;
  const platform::Transfer read = file.read_at(0, std::span(&byte, 1));
  return !read.error && read.bytes == 0;
}

// Opens the list for the merge; nothing, after saying why, when it cannot
// be read as its format says.
std::optional<OldList> open_old_list(const Run& run, const std::string& path) {
  Messages& say = run.messages;
  OldList old{.file = run.file_system.open(path, platform::OpenMode::read)};
  if (!old.file) {
    say.cannot_open(path, run.file_system.failure());
    return std::nullopt;
  }
  static Unnamed unnamed;
  auto opened = wordlist::open_list(*old.file, run.format, run.code_page != nullptr, unnamed);
  if (!opened.words) {
    if (opened.wide.empty()) {
      say.cannot_read(path, old.file->failure());
    } else {
      say.wide_text(path, opened.wide);
    }
    return std::nullopt;
  }
  if (run.format) old.charset = wordlist::find_text_start(*old.file, *run.format)->charset;
  old.words = std::move(opened.words);
  return old;
}

// Reads the old list through, for which of the dictionary's words it holds.
// A merge never builds on a damaged dictionary, with or without a list.
std::optional<OldList> read_old_list(const Run& run, const Paths& paths, DictionaryWords& found,
                                     platform::File& dictionary) {
  Messages& say = run.messages;
  if (!run.merge) return OldList{};
  int words = 0;
  if (const auto status = found.count(words); !status.ok()) {
    say.dictionary_failed(status, paths.dictionary, dictionary.failure());
    return std::nullopt;
  }
  if (!run.file_system.identify(paths.word_list)) return OldList{};
  auto old = open_old_list(run, paths.word_list);
  if (!old) return std::nullopt;
  Unnamed unnamed;
  wordlist::ToCodePage list_words(*old->words, run.code_page, unnamed);
  if (const auto status = mark_held(list_words, found, words, old->held); !status.ok()) {
    say.dictionary_failed(status, paths.dictionary, dictionary.failure());
    return std::nullopt;
  }
  if (const auto refusal = old->words->refusal(); !refusal.empty()) {
    say.list_refused(paths.word_list, refusal);
    return std::nullopt;
  }
  if (const auto failure = old->words->failure(); !failure.empty()) {
    say.cannot_read(paths.word_list, failure);
    return std::nullopt;
  }
  // An empty file is no list yet: it gets a header, where its format has one.
  if (old->words->shape().words_end == 0 && is_empty(*old->file)) return OldList{};
  return old;
}

struct Written {
  bool done = false;
  int added = 0;
  int already_there = 0;
};

// The dictionary's words as the export takes them: its entries as they
// stand, or, with --salvage, the sound words of every entry.
struct ExportedWords {
  std::unique_ptr<DictionarySource> entries = nullptr;
  std::unique_ptr<SalvagedSource> salvaged = nullptr;

  DictionaryWords& words() const {
    if (entries) return *entries;
    return *salvaged;
  }
};

ExportedWords exported_words(const Run& run, platform::File& dictionary) {
  if (!run.salvage) return {.entries = std::make_unique<DictionarySource>(dictionary)};
  return {.salvaged =
              std::make_unique<SalvagedSource>(dictionary::salvage(dictionary), run.messages)};
}

// Every word of the dictionary, into a new list.
Written write_all(const Run& run, DictionaryWords& words, platform::File& out) {
  wordlist::FromCodePage text(words, run.code_page);
  const auto writer = wordlist::list_writer(out, run.format, run.messages);
  const bool done = pump(text, *writer) && writer->finish();
  return {done, words.words(), 0};
}

// The words of the dictionary the old list lacks, each once, added to it
// (or, without an old list, into a new one).
Written add_missing(const Run& run, OldList& old, DictionaryWords& words, platform::File& out) {
  MissingWords missing(words, std::move(old.held));
  wordlist::FromCodePage text(missing, run.code_page);
  if (!old.file) {
    const auto writer = wordlist::list_writer(out, run.format, run.messages);
    const bool done = pump(text, *writer) && writer->finish();
    return {done, missing.passed(), 0};
  }
  wordlist::ListAppender appender(*old.file, old.words->shape(), old.charset, run.format, out,
                                  run.messages);
  const bool done = pump(text, appender) && appender.finish();
  return {done, static_cast<int>(appender.added()), missing.already_there()};
}

}  // namespace

int export_run(const Run& run) {
  Messages& say = run.messages;
  platform::FileSystem& files = run.file_system;
  if (!run.confirmed(true)) return 0;
  const auto paths = locate_files(run);
  if (!paths) return 1;

  // The dictionary is opened first, so that a missing one leaves the word
  // list as it was; the new list takes the old one's place only once it is
  // complete.
  const auto dictionary = files.open(paths->dictionary, platform::OpenMode::read);
  if (!dictionary) return say.cannot_open(paths->dictionary, files.failure());
  const ExportedWords exported = exported_words(run, *dictionary);
  DictionaryWords& words = exported.words();
  auto old = read_old_list(run, *paths, words, *dictionary);
  if (!old) return 1;
  const auto list = files.create_replacement(paths->word_list);
  if (!list) return say.cannot_create(paths->word_list, files.failure());
  say.reading_dictionary();
  if (exported.salvaged) {
    for (const auto& place : exported.salvaged->skipped()) say.fault(place);
  }

  const Written written =
      run.merge ? add_missing(run, *old, words, list->file()) : write_all(run, words, list->file());
  if (exported.entries && exported.entries->first_fault()) {
    say.damage_met(paths->dictionary, *exported.entries->first_fault());
  }
  if (!words.status().ok()) {
    return say.dictionary_failed(words.status(), paths->dictionary, dictionary->failure());
  }
  if (!written.done) return say.words_not_written(paths->word_list, list->file().failure());
  // Closed before the new list takes its place: Windows renames nothing
  // over a file that is open.
  old->words.reset();
  old->file.reset();
  if (!run.dry_run && !list->commit()) return say.cannot_write(paths->word_list, list->failure());
  if (exported.salvaged) {
    say.recovered(words.words(), static_cast<int>(exported.salvaged->skipped().size()));
  } else {
    say.word_count(words.words());
  }
  if (run.merge) say.merged(written.added, written.already_there);
  return 0;
}

}  // namespace viruvu::driver
