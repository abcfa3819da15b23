#include "driver/files.h"
#include "driver/pipeline.h"
#include "driver/run.h"
#include "wordlist/code_page_filters.h"
#include "wordlist/lex_reader.h"
#include "wordlist/text_encoding.h"

namespace viruvu::driver {
namespace {

// Where the words of the word list begin: past a UTF-8 byte-order mark.
// Nothing, after saying so, when the list cannot be read, or is UTF-16 or
// UTF-32 text, which would read as no words, or as one.
std::optional<std::uint64_t> start_of_words(platform::File& list, const Paths& paths,
                                            Messages& say) {
  const auto encoding = wordlist::detect_encoding(list);
  if (!encoding) {
    say.cannot_read(paths.word_list, "");
    return std::nullopt;
  }
  const char* wide = encoding->is_utf16() ? "UTF-16" : encoding->is_utf32() ? "UTF-32" : nullptr;
  if (wide) {
    say.wide_text(paths.word_list, wide);
    return std::nullopt;
  }
  return encoding->mark_bytes;
}

}  // namespace

int import_run(const Run& run) {
  Messages& say = run.messages;
  platform::FileSystem& files = run.file_system;
  if (!say.confirm_import(run.assume_yes)) return 0;
  const auto paths = locate_files(files, say, run.dictionary_directory, run.word_list_directory);
  if (!paths) return 1;

  const auto list = files.open(paths->word_list, platform::OpenMode::read);
  if (!list) return say.cannot_open(paths->word_list, files.failure());
  const auto start = start_of_words(*list, *paths, say);
  if (!start) return 1;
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

  using Text = wordlist::LexReader::Text;
  wordlist::LexReader reader(*list, *start, run.code_page ? Text::utf8 : Text::bytes);
  wordlist::ToCodePage words(reader, run.code_page, say);
  DictionarySink sink(dictionary);

  if (!pump(words, sink)) return say.dictionary_failed(sink.status(), paths->dictionary, "");
  if (reader.failed()) return say.cannot_read(paths->word_list, "");
  if (!sink.finish()) return say.dictionary_failed(sink.status(), paths->dictionary, "");
  if (!replacement->commit()) return say.cannot_write(paths->dictionary, replacement->failure());
  say.word_count(dictionary.words());
  return 0;
}

}  // namespace viruvu::driver
