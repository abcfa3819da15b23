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
std::optional<OldList> read_old_list(const Run& run, const Paths& paths,
                                     platform::File& dictionary) {
  Messages& say = run.messages;
  if (!run.merge || !run.file_system.identify(paths.word_list)) return OldList{};
  int words = 0;
  if (const auto status = count_words(dictionary, words); !status.ok()) {
    say.dictionary_failed(status, paths.dictionary, dictionary.failure());
    return std::nullopt;
  }
  auto old = open_old_list(run, paths.word_list);
  if (!old) return std::nullopt;
  Unnamed unnamed;
  wordlist::ToCodePage list_words(*old->words, run.code_page, unnamed);
  dictionary::Finder finder(dictionary, words);
  if (const auto status = mark_held(list_words, finder, words, old->held); !status.ok()) {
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

// Every word of the dictionary, into a new list.
Written write_all(const Run& run, DictionarySource& words, platform::File& out) {
  wordlist::FromCodePage text(words, run.code_page);
  const auto writer = wordlist::list_writer(out, run.format, run.messages);
  const bool done = pump(text, *writer) && writer->finish();
  return {done, words.words(), 0};
}

// The words of the dictionary the old list lacks, each once, added to it
// (or, without an old list, into a new one).
Written add_missing(const Run& run, OldList& old, DictionarySource& words, platform::File& out) {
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
  const auto turn = run.take_turn(paths->word_list, [&](const platform::Failure& reason) {
    say.cannot_create(paths->word_list, reason);
  });
  if (!turn) return 1;
  auto old = read_old_list(run, *paths, *dictionary);
  if (!old) return 1;
  const auto list = files.create_replacement(paths->word_list);
  if (!list) return say.cannot_create(paths->word_list, files.failure());
  say.reading_dictionary();

  DictionarySource words(*dictionary);
  const Written written =
      run.merge ? add_missing(run, *old, words, list->file()) : write_all(run, words, list->file());
  if (!words.status().ok()) {
    return say.dictionary_failed(words.status(), paths->dictionary, dictionary->failure());
  }
  if (!written.done) return say.words_not_written(paths->word_list, list->file().failure());
  const auto close_old = [&] {
    old->words.reset();
    old->file.reset();
  };
  if (!run.put_in_place(*list, paths->word_list, close_old)) return 1;
  say.word_count(words.words());
  if (run.merge) say.merged(written.added, written.already_there);
  return 0;
}

}  // namespace viruvu::driver
