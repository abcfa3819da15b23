#include "driver/export_run.h"

#include <cstdint>
#include <limits>

#include "dictionary/read_entry.h"
#include "driver/dialogue.h"
#include "wordlist/word_list_writer.h"

namespace viruvu::driver {
namespace {

// Entries are numbered in 16 bits; a file whose words run past the last
// number has no end the listing could reach.
constexpr int kLastEntryNumber = std::numeric_limits<std::int16_t>::max();

// Lists the words of the open dictionary into `writer`, counting them.
// False when the dictionary could not be read to its end.
bool list_words(dictionary::DictionaryState& state, wordlist::WordListWriter& writer, int& count) {
  std::string word;
  while (count < kLastEntryNumber) {
    const std::int16_t result =
        dictionary::read_entry(state, static_cast<std::int16_t>(count + 1), word);
    if (result == -1) return true;
    if (result == -2) return false;
    writer.write_word(word);
    ++count;
  }
  return false;
}

}  // namespace

int export_run(RunContext& run) {
  platform::Console& console = run.console;
  dictionary::DictionaryState& state = run.state;
  if (!confirm_replacement(console,
                           "This program will replace the contents of the file 'PERSONAL.LEX',\n",
                           "with the contents of your personal dictionary.\n\n")) {
    return 0;
  }

  // The dictionary is opened first, so that a missing one leaves the word
  // list as it was.
  state.file = state.file_system.open(run.dictionary_path, platform::OpenMode::read);
  if (!state.file) {
    report(console, "Can't open ", run.dictionary_path);
    return 1;
  }
  auto word_list = state.file_system.open(run.word_list_path, platform::OpenMode::create_truncate);
  if (!word_list) {
    report(console, "Can't create ", run.word_list_path);
    return 1;
  }
  console.print("Reading the personal dictionary...\n");

  wordlist::WordListWriter writer(*word_list);
  int count = 0;
  const bool listed = list_words(state, writer, count);
  state.file.reset();  // only read from, so closing it can lose nothing
  // On a read error the words listed so far are kept in the word list.
  const bool written = writer.flush() && word_list->close();
  if (!listed) {
    console.print("Unexpected error reading personal dictionary.\n");
    return 1;
  }
  if (!written) {
    report(console, "Error writing ", run.word_list_path);
    return 1;
  }
  print_word_count(console, count);
  return 0;
}

}  // namespace viruvu::driver
