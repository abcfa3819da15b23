#include "driver/import_run.h"

#include "dictionary/create_dictionary.h"
#include "dictionary/insert_word.h"
#include "dictionary/rebuild_index.h"
#include "driver/dialogue.h"
#include "wordlist/text_encoding.h"
#include "wordlist/word_list_reader.h"

namespace viruvu::driver {
namespace {

constexpr std::string_view kCreateError = "Error creating personal dictionary = ";
constexpr std::string_view kWriteError = "Error writing personal dictionary = ";

// The encoding the word list shows. Nothing, after saying so, when the list
// cannot be read, or is UTF-16 or UTF-32 text, which would read as no
// words, or as one.
std::optional<wordlist::TextEncoding> readable_encoding(RunContext& run,
                                                        platform::File& word_list) {
  const auto encoding = wordlist::detect_encoding(word_list);
  if (!encoding) {
    report(run.console, "Error reading ", run.word_list_path);
    return std::nullopt;
  }
  const char* wide = encoding->is_utf16() ? "UTF-16" : encoding->is_utf32() ? "UTF-32" : nullptr;
  if (!wide) return encoding;
  run.console.print(run.word_list_path + " is " + wide +
                    " text; save it as UTF-8 or in the code page\n");
  return std::nullopt;
}

// Names a word that the import leaves out because the code page lacks one
// of its characters.
void report_left_out(RunContext& run, const wordlist::Token& token) {
  run.console.print("Not in code page " + std::to_string(run.code_page->number()) +
                    ", left out: " + token.text() + "\n");
}

// Fills the new dictionary, open in `state.file`, with the words of the
// word list, read from `start`. Returns the number of words, or nothing
// after reporting what failed.
std::optional<int> insert_words(RunContext& run, platform::File& word_list, std::uint64_t start) {
  dictionary::DictionaryState& state = run.state;
  if (const std::int16_t status = dictionary::create_dictionary(state)) {
    report(run.console, kCreateError, status);
    return std::nullopt;
  }
  run.console.print("Creating the personal dictionary...\n");

  wordlist::WordListReader words(word_list, run.code_page, start);
  int count = 0;
  while (const auto word = words.next_word()) {
    if (!word->in_code_page()) {
      report_left_out(run, *word);
      continue;
    }
    if (const std::int16_t status = dictionary::insert_word(state, word->word())) {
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
    explain(console, run.word_list_path, run.file_system.failure());
    return 1;
  }
  const auto encoding = readable_encoding(run, *word_list);
  if (!encoding) return 1;

  // The new dictionary is built beside the old one, which it replaces only
  // once it is complete.
  const auto dictionary = run.file_system.create_replacement(run.dictionary_path);
  run.state.file = dictionary ? &dictionary->file() : nullptr;
  const std::optional<int> count = insert_words(run, *word_list, encoding->mark_bytes);
  if (!dictionary) explain(console, run.dictionary_path, run.file_system.failure());
  if (!count) return 1;
  if (!dictionary->commit()) {
    report(console, "Error writing ", run.dictionary_path);
    explain(console, run.dictionary_path, dictionary->failure());
    return 1;
  }
  print_word_count(console, *count);
  return 0;
}

}  // namespace viruvu::driver
