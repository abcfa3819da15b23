#include "driver/standard_streams.h"

namespace viruvu::driver {

std::optional<platform::StandardStream> list_stream(const std::optional<std::string>& list,
                                                    char letter,
                                                    platform::FileSystem& file_system) {
  using platform::StandardStream;
  if (!list) return std::nullopt;
  std::optional<StandardStream> stream;
  if (letter == 'R' || letter == 'r') stream = StandardStream::output;
  if (letter == 'W' || letter == 'w') stream = StandardStream::input;
  if (stream && (*list == kStandardStream || file_system.is_standard_stream(*list, *stream))) {
    return stream;
  }
  return std::nullopt;
}

std::unique_ptr<platform::File> read_standard_input(platform::FileSystem& file_system,
                                                    Messages& messages) {
  auto input = file_system.read_standard_input();
  if (!input) {
    messages.cannot_read(Messages::name_of(platform::StandardStream::input), file_system.failure());
  }
  return input;
}

ListFile* open_word_list(const Run& run, const std::string& path) {
  ListFile& list = *run.list_file;
  if (list.file) return &list;
  list.hold(run.file_system.open(path, platform::OpenMode::read));
  if (!list.file) run.messages.cannot_open(path, run.file_system.failure());
  return list.file ? &list : nullptr;
}

std::unique_ptr<platform::FileLock> take_word_list_turn(const Run& run, const std::string& path) {
  if (run.word_list_stream) return std::make_unique<platform::FileLock>();
  return run.take_turn(
      path, [&](const platform::Failure& reason) { run.messages.cannot_create(path, reason); },
      run.list_file);
}

std::unique_ptr<platform::Replacement> create_word_list(const Run& run, const std::string& path) {
  platform::FileSystem& files = run.file_system;
  platform::File* opened = run.list_file ? run.list_file->file.get() : nullptr;
  auto list = run.word_list_stream ? files.create_standard_output()
              : opened             ? files.create_replacement_of(path, *opened)
                                   : files.create_replacement(path);
  if (!list) run.messages.cannot_create(path, files.failure());
  return list;
}

}  // namespace viruvu::driver
