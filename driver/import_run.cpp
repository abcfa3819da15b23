#include "driver/files.h"
#include "driver/pipeline.h"
#include "driver/run.h"
#include "wordlist/code_page_filters.h"
#include "wordlist/lists.h"

namespace viruvu::driver {

int import_run(const Run& run) {
  Messages& say = run.messages;
  platform::FileSystem& files = run.file_system;
  if (!say.confirm_import(run.assume_yes, run.word_list_name())) return 0;
  const auto paths = locate_files(run);
  if (!paths) return 1;

  const auto list = files.open(paths->word_list, platform::OpenMode::read);
  if (!list) return say.cannot_open(paths->word_list, files.failure());
  const auto opened = wordlist::open_list(*list, run.format, run.code_page != nullptr, say);
  if (!opened.wide.empty()) return say.wide_text(paths->word_list, opened.wide);
  if (!opened.words) return say.cannot_read(paths->word_list, "");
  // The new dictionary is built beside the old one, which it replaces only
  // once it is complete.
  const auto replacement = files.create_replacement(paths->dictionary);
  if (!replacement) {
    return say.dictionary_failed(dictionary::kNoFile, paths->dictionary, files.failure());
  }
  dictionary::Builder dictionary(replacement->file());
  if (const auto status = dictionary.create(); !status.ok()) {
    return say.dictionary_failed(status, paths->dictionary, "");
  }
  say.creating_dictionary();

  wordlist::ToCodePage words(*opened.words, run.code_page, say);
  DictionarySink sink(dictionary, say);
  if (!pump(words, sink)) return say.dictionary_failed(sink.status(), paths->dictionary, "");
  if (const auto refusal = opened.words->refusal(); !refusal.empty()) {
    return say.list_refused(paths->word_list, refusal);
  }
  if (const auto failure = opened.words->failure(); !failure.empty()) {
    return say.cannot_read(paths->word_list, failure);
  }
  if (!sink.finish()) return say.dictionary_failed(sink.status(), paths->dictionary, "");
  if (!replacement->commit()) return say.cannot_write(paths->dictionary, replacement->failure());
  say.word_count(dictionary.words());
  return 0;
}

}  // namespace viruvu::driver
