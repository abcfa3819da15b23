#include "driver/refusals.h"

#include "dictionary/dictionary.h"
#include "platform/command_line.h"

namespace viruvu::driver {
namespace {

// Refuses `path` when no file may have it, with the line of the run's first
// step with that file: opening it (`reads`), or making it.
bool refuses_name(const Run& run, const std::string& path, bool reads, bool dictionary) {
  auto meant = platform::path_before_kept_quote(path);
  if (!meant) return false;
  const platform::Failure reason{platform::Failure::Kind::quote_kept, std::move(*meant)};
  Messages& say = run.messages;
  if (reads) {
    say.cannot_open(path, reason);
  } else if (dictionary) {
    say.dictionary_failed(dictionary::kNoFile, path, reason);
  } else {
    say.cannot_create(path, reason);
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
  const dictionary::CheckReport report = dictionary::check(*file);
  if (report.sound()) return false;
  run.messages.dictionary_failed({dictionary::Failure::damaged, report.faults.front()}, path,
                                 file->failure());
  return true;
}

}  // namespace

std::optional<Paths> refusals_before_question(const Run& run, bool export_run) {
  auto paths = locate_files(run);
  if (!paths) return std::nullopt;
  if (refuses_name(run, paths->dictionary, export_run, true)) return std::nullopt;
  if (!run.word_list_stream && refuses_name(run, paths->word_list, !export_run, false)) {
    return std::nullopt;
  }
  if (refuses_damaged(run, paths->dictionary)) return std::nullopt;
  return paths;
}

}  // namespace viruvu::driver
