#include "driver/format_told.h"

#include "driver/standard_streams.h"

namespace viruvu::driver {

std::optional<wordlist::FormatGuess> format_told(const std::string& path, platform::File* input,
                                                 Messages& say, platform::FileSystem& file_system) {
  const auto file = input ? nullptr : file_system.open(path, platform::OpenMode::read);
  if (!input && !file) {
    const platform::Failure why = file_system.failure();
    if (file_system.identify(path)) {
      say.cannot_open(path, why);
      return std::nullopt;
    }
  }
  platform::File* list = input ? input : file.get();
  const auto guess = wordlist::guess_format(list, input ? "" : path);
  if (guess.unreadable) {
    say.cannot_read(input ? Messages::name_of(platform::StandardStream::input) : path,
                    list->failure());
    return std::nullopt;
  }
  return guess;
}

int identify_run(const std::string& path, Messages& say, platform::FileSystem& file_system) {
  std::unique_ptr<platform::File> input;
  if (list_stream(path, 'W', file_system)) {
    input = read_standard_input(file_system, say);
    if (!input) return 1;
  }
  const auto opened = input ? nullptr : file_system.open(path, platform::OpenMode::read);
  platform::File* file = input ? input.get() : opened.get();
  if (file && dictionary::looks_like_dictionary(*file)) {
    say.identified_dictionary(dictionary::check(*file));
    return 0;
  }
  const auto guess = format_told(path, input.get(), say, file_system);
  if (!guess) return 1;
  say.identified(*guess);
  return 0;
}

}  // namespace viruvu::driver
