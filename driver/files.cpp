#include "driver/files.h"

#include <algorithm>

#include "platform/ascii.h"
#include "platform/dos_path.h"

namespace viruvu::driver {
namespace {

// The path of the file `name` in `directory`, as locate_files() tells. The
// directory's listing decides, since on some systems the file system itself
// ignores case and only the listing tells a file's own name.
std::optional<std::string> locate(platform::FileSystem& file_system, Messages& messages,
                                  const std::string& directory, std::string_view name) {
  const std::string path = platform::join_path(directory, name);
  std::vector<std::string> matches;
  for (const auto& entry : file_system.names_in(directory)) {
    if (entry == name) return path;
    if (platform::same_in_any_case(entry, name))
      matches.push_back(platform::join_path(directory, entry));
  }
  if (matches.empty()) return path;
  if (matches.size() == 1) return matches.front();
  std::sort(matches.begin(), matches.end());
  messages.several_match(path, matches);
  return std::nullopt;
}

// The dictionary at `dictionary` and the list on `stream`, which must not
// be the dictionary itself: the list an import reads would be its bytes,
// and an export's would land after them.
std::optional<Paths> with_stream(const Run& run, std::string dictionary,
                                 platform::StandardStream stream) {
  std::string name = Messages::name_of(stream);
  if (run.file_system.is_standard_stream(dictionary, stream)) {
    run.messages.same_file(dictionary, name);
    return std::nullopt;
  }
  return Paths{std::move(dictionary), std::move(name)};
}

// Whether the file at `path` is the one --report writes, which would
// replace it; said so when it is.
bool is_report(const Run& run, const std::string& path) {
  if (!run.report_file) return false;
  const auto identity = run.file_system.identify(path);
  if (!identity || identity != run.file_system.identify(*run.report_file)) return false;
  run.messages.same_file(path, *run.report_file);
  return true;
}

}  // namespace

std::optional<std::string> locate_dictionary(const Run& run) {
  auto dictionary = locate(run.file_system, run.messages, run.dictionary_directory, "QN.D02");
  if (dictionary && is_report(run, *dictionary)) return std::nullopt;
  return dictionary;
}

std::optional<Paths> locate_files(const Run& run) {
  auto dictionary = locate_dictionary(run);
  if (!dictionary) return std::nullopt;
  if (run.word_list_stream) return with_stream(run, std::move(*dictionary), *run.word_list_stream);
  auto word_list = run.word_list_file ? run.word_list_file
                                      : locate(run.file_system, run.messages,
                                               run.word_list_directory, "PERSONAL.LEX");
  if (!word_list || is_report(run, *word_list)) return std::nullopt;

  const auto identity = run.file_system.identify(*dictionary);
  if (identity && identity == run.file_system.identify(*word_list)) {
    run.messages.same_file(*dictionary, *word_list);
    return std::nullopt;
  }
  return Paths{std::move(*dictionary), std::move(*word_list)};
}

}  // namespace viruvu::driver
