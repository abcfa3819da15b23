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
// False unless the listing reached the high sentinel: a block that could not
// be positioned to or read whole, or no end at all.
bool list_words(dictionary::DictionaryState& state, wordlist::WordListWriter& writer, int& count) {
  std::string word;
  while (count < kLastEntryNumber) {
    const std::int16_t result =
        dictionary::read_entry(state, static_cast<std::int16_t>(count + 1), word);
    if (result == -1) return !word.empty();  // the sentinel's text, or none
    if (result == -2) return false;
    writer.write_word(word);
    ++count;
  }
  return false;
}

}  // namespace

int export_run(RunContext& run) {
  platform::Console& console = run.console;
  if (!confirm_replacement(console,
                           "This program will replace the contents of the file 'PERSONAL.LEX',\n",
                           "with the contents of your personal dictionary.\n\n", run.assume_yes)) {
    return 0;
  }
  if (!locate_files(run)) return 1;

  // The dictionary is opened first, so that a missing one leaves the word
  // list as it was.
  const auto dictionary = run.file_system.open(run.dictionary_path, platform::OpenMode::read);
  if (!dictionary) {
    report(console, "Can't open ", run.dictionary_path);
    explain(console, run.dictionary_path, run.file_system.failure());
    return 1;
  }
  // The new word list takes the old one's place only once it is complete.
  const auto word_list = run.file_system.create_replacement(run.word_list_path);
  if (!word_list) {
    report(console, "Can't create ", run.word_list_path);
    explain(console, run.word_list_path, run.file_system.failure());
    return 1;
  }
  console.print("Reading the personal dictionary...\n");

  run.state.file = dictionary.get();
  wordlist::WordListWriter writer(word_list->file(), run.code_page);
  int count = 0;
  if (!list_words(run.state, writer, count)) {
    console.print("Unexpected error reading personal dictionary.\n");
    return 1;
  }
  if (!writer.flush()) {
    report(console, "Error writing ", run.word_list_path);
    return 1;
  }
  if (!word_list->commit()) {
    report(console, "Error writing ", run.word_list_path);
    explain(console, run.word_list_path, word_list->failure());
    return 1;
  }
  print_word_count(console, count);
  return 0;
}

}  // namespace viruvu::driver
