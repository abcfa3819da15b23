#include "driver/import_run.h"

#include "dictionary/create_dictionary.h"
#include "dictionary/insert_word.h"
#include "dictionary/rebuild_index.h"
#include "driver/dialogue.h"
#include "wordlist/word_list_reader.h"

namespace viruvu::driver {
namespace {

constexpr std::string_view kCreateError = "Error creating personal dictionary = ";
constexpr std::string_view kWriteError = "Error writing personal dictionary = ";

// Fills the new dictionary, open in `state.file`, with the words of the
// word list. Returns the number of words, or nothing after reporting what
// failed.
std::optional<int> insert_words(RunContext& run, platform::File& word_list) {
  dictionary::DictionaryState& state = run.state;
  if (const std::int16_t status = dictionary::create_dictionary(state)) {
    report(run.console, kCreateError, status);
    return std::nullopt;
  }
  run.console.print("Creating the personal dictionary...\n");

  wordlist::WordListReader words(word_list);
  int count = 0;
  while (const auto word = words.next_word()) {
    if (const std::int16_t status = dictionary::insert_word(state, *word)) {
      report(run.console, kWriteError, status);
      return std::nullopt;
    }
    ++count;
  }
  if (words.failed()) {
    report(run.console, "Error reading ", run.word_list_path);
    return std::nullopt;
  }
  if (state.modified) {
    if (const std::int16_t status = dictionary::rebuild_index(state)) {
      report(run.console, kWriteError, status);
      return std::nullopt;
    }
  }
  return count;
}

}  // namespace

int import_run(RunContext& run) {
  platform::Console& console = run.console;
  if (!confirm_replacement(console, "This program will replace your personal dictionary with the\n",
                           "contents of the file 'PERSONAL.LEX'.\n\n", run.assume_yes)) {
    return 0;
  }
  if (!locate_files(run)) return 1;

  const auto word_list = run.file_system.open(run.word_list_path, platform::OpenMode::read);
  if (!word_list) {
    report(console, "Can't open ", run.word_list_path);
    return 1;
  }

  // The new dictionary is built beside the old one, which it replaces only
  // once it is complete.
  const auto dictionary = run.file_system.create_replacement(run.dictionary_path);
  run.state.file = dictionary ? &dictionary->file() : nullptr;
  const std::optional<int> count = insert_words(run, *word_list);
  if (!count) return 1;
  if (!dictionary->commit()) {
    report(console, "Error writing ", run.dictionary_path);
    return 1;
  }
  print_word_count(console, *count);
  return 0;
}

}  // namespace viruvu::driver
