#include "driver/files.h"
#include "driver/pipeline.h"
#include "driver/run.h"
#include "wordlist/code_page_filters.h"
#include "wordlist/lists.h"

namespace viruvu::driver {

int export_run(const Run& run) {
  Messages& say = run.messages;
  platform::FileSystem& files = run.file_system;
  if (!say.confirm_export(run.assume_yes, run.word_list_name())) return 0;
  const auto paths = locate_files(run);
  if (!paths) return 1;

  // The dictionary is opened first, so that a missing one leaves the word
  // list as it was; the new list takes the old one's place only once it is
  // complete.
  const auto dictionary = files.open(paths->dictionary, platform::OpenMode::read);
  if (!dictionary) return say.cannot_open(paths->dictionary, files.failure());
  const auto list = files.create_replacement(paths->word_list);
  if (!list) return say.cannot_create(paths->word_list, files.failure());
  say.reading_dictionary();

  DictionarySource words(*dictionary);
  wordlist::FromCodePage text(words, run.code_page);
  const auto writer = wordlist::list_writer(list->file(), run.format, say);

  const bool written = pump(text, *writer) && writer->finish();
  if (!words.status().ok()) return say.dictionary_failed(words.status(), paths->dictionary, "");
  if (!written) return say.cannot_write(paths->word_list, "");
  if (!list->commit()) return say.cannot_write(paths->word_list, list->failure());
  say.word_count(words.words());
  return 0;
}

}  // namespace viruvu::driver
