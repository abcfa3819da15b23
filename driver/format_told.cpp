/*
 * Tells a word list's format from its contents or its name, and identifies a file on top of that.
 * Both functions share one ListFile: identify_run fills it first for standard input, otherwise
 * format_told opens the path into it, and the later checks read from there.
 */
#include "driver/format_told.h"

#include "driver/standard_streams.h"
#include "driver/tally.h"
#include "wordlist/formats.h"
#include "wordlist/lists.h"

namespace viruvu::driver {

std::optional<wordlist::FormatGuess> format_told(const std::string& path, ListFile& list,
                                                 Messages& say, platform::FileSystem& file_system) {
  // A file already held counts as standard input, so a caller with a path to open must pass an
  // empty list.
  const bool input = list.file != nullptr;
  if (!input) {
    list.hold(file_system.open(path, platform::OpenMode::read));
    const platform::Failure why = file_system.failure();
    // A file that fails to open yet can be identified does exist, so that is an error; otherwise
    // the name alone decides.
    if (!list.file && file_system.identify(path)) {
      say.cannot_open(path, why);
      return std::nullopt;
    }
  }
  const auto guess = wordlist::guess_format(list.bytes.get(), input ? "" : path);
  if (guess.unreadable) {
    say.cannot_read(input ? Messages::name_of(platform::StandardStream::input) : path,
                    list.bytes->failure());
    return std::nullopt;
  }
  return guess;
}

int identify_run(const std::string& path, Messages& say, platform::FileSystem& file_system) {
  ListFile list;
  if (list_stream(path, 'W', file_system)) {
    list.hold(read_standard_input(file_system, say));
    if (!list.file) return 1;
  }
  const auto guess = format_told(path, list, say, file_system);
  if (!guess) return 1;
  // This must follow format_told, which fills the list; a dictionary discards its guess.
  if (list.bytes &&
      dictionary::looks_like_dictionary(list.bytes->peek(dictionary::kDictionaryStartBytes),
                                        list.file->length_when_opened())) {
    say.identified_dictionary(dictionary::check(dictionary::DictionaryImage::read(*list.file)));
    return 0;
  }
  // What a run with options would refuse at once, by the list's start.
  if (list.bytes) {
    const auto format = wordlist::text_format(guess->format, {.language = guess->language});
    Tally tally(say);
    const auto opened = wordlist::open_list(*list.bytes, format.get(), false, tally);
    // Zero means no such line; any other still exits 0, being an answer.
    if (const std::size_t line = opened->shape().nul_line) {
      say.identified_no_text(line);
      return 0;
    }
  }
  say.identified(*guess);
  return 0;
}

}  // namespace viruvu::driver
