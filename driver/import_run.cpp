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

// Builds the new dictionary in the file `temporary`, from the words of the
// open word list, and then puts it in the place of the dictionary.
int build_dictionary(RunContext& run, platform::File& word_list, const std::string& temporary) {
  platform::Console& console = run.console;
  dictionary::DictionaryState& state = run.state;

  if (const std::int16_t status = dictionary::create_dictionary(state, temporary)) {
    report(console, kCreateError, status);
    return 1;
  }
  state.file = state.file_system.open(temporary, platform::OpenMode::update);
  if (!state.file) {
    report(console, kCreateError, 0);
    return 1;
  }
  console.print("Creating the personal dictionary...\n");

  wordlist::WordListReader words(word_list);
  int count = 0;
  while (const auto word = words.next_word()) {
    if (const std::int16_t status = dictionary::insert_word(state, *word)) {
      report(console, kWriteError, status);
      return 1;
    }
    ++count;
  }
  if (words.failed()) {
    report(console, "Error reading ", run.word_list_path);
    return 1;
  }
  if (state.modified) {
    if (const std::int16_t status = dictionary::rebuild_index(state)) {
      report(console, kWriteError, status);
      return 1;
    }
  }

  if (!state.file->sync() || !state.file->close() ||
      !state.file_system.replace(temporary, run.dictionary_path)) {
    report(console, "Error writing ", run.dictionary_path);
    return 1;
  }
  print_word_count(console, count);
  return 0;
}

}  // namespace

int import_run(RunContext& run) {
  platform::Console& console = run.console;
  platform::FileSystem& file_system = run.state.file_system;
  if (!confirm_replacement(console, "This program will replace your personal dictionary with the\n",
                           "contents of the file 'PERSONAL.LEX'.\n\n")) {
    return 0;
  }

  auto word_list = file_system.open(run.word_list_path, platform::OpenMode::read);
  if (!word_list) {
    report(console, "Can't open ", run.word_list_path);
    return 1;
  }

  // The new dictionary is made beside the old one under a name of its own.
  const auto temporary = file_system.create_unique(run.dictionary_path + ".tmp-");
  if (!temporary) {
    report(console, kCreateError, -2);
    return 1;
  }
  const int status = build_dictionary(run, *word_list, *temporary);
  if (status != 0) {
    run.state.file.reset();
    file_system.remove(*temporary);
  }
  return status;
}

}  // namespace viruvu::driver
