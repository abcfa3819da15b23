#include "driver/refusals.h"

#include "dictionary/dictionary.h"
#include "platform/command_line.h"

namespace viruvu::driver {
namespace {

// The run's first step with a file, whose line refuses a path that no file
// may have.
enum class FirstStep { open, create, create_dictionary };

bool refuses_name(const Run& run, const std::string& path, FirstStep step) {
  auto meant = platform::path_before_kept_quote(path);
  if (!meant) return false;
  const platform::Failure reason{platform::Failure::Kind::quote_kept, std::move(*meant)};
  switch (step) {
    case FirstStep::open:
      run.messages.cannot_open(path, reason);
      break;
    case FirstStep::create:
      run.messages.cannot_create(path, reason);
      break;
    case FirstStep::create_dictionary:
      run.messages.dictionary_failed(dictionary::no_file(reason), path);
      break;
  }
  return true;
}

// A merge never builds on a damaged dictionary, nor on one that cannot be
// read whole. One that cannot be opened is left to the run, which says so
// where a plain run does.
bool refuses_damaged(const Run& run, const std::string& path) {
  if (!run.merge || run.salvage) return false;
  const auto file = run.file_system.open(path, platform::OpenMode::read);
  if (!file) return false;
  const dictionary::Status status =
      dictionary::check(dictionary::DictionaryImage::read(*file)).status();
  if (status.ok()) return false;
  run.messages.dictionary_failed(status, path);
  return true;
}

}  // namespace

std::optional<Paths> refusals_before_question(const Run& run, bool export_run) {
  auto paths = locate_files(run);
  if (!paths) return std::nullopt;
  // An export reads the dictionary and makes the list; an import the other
  // way round.
  const FirstStep dictionary_step = export_run ? FirstStep::open : FirstStep::create_dictionary;
  const FirstStep list_step = export_run ? FirstStep::create : FirstStep::open;
  if (refuses_name(run, paths->dictionary, dictionary_step)) return std::nullopt;
  if (!run.word_list_stream && refuses_name(run, paths->word_list, list_step)) return std::nullopt;
  if (refuses_damaged(run, paths->dictionary)) return std::nullopt;
  return paths;
}

}  // namespace viruvu::driver
