#pragma once

#include <optional>
#include <string>

#include "driver/messages.h"
#include "platform/file_system.h"
#include "wordlist/code_page.h"
#include "wordlist/text_format.h"

namespace viruvu::driver {

// What a run is given: where it speaks, the file system, where the two
// files are as the user named them, and the options that shape it.
struct Run {
  Messages& messages;
  platform::FileSystem& file_system;
  std::string dictionary_directory;
  std::string word_list_directory;  // empty when `word_list_file` names the file
  std::optional<std::string> word_list_file;
  bool assume_yes = false;
  bool merge = false;             // add to the file instead of replacing its words
  bool dry_run = false;           // do everything but replace the file
  bool count_past_limit = false;  // count the words a full dictionary cannot take
  bool salvage = false;           // export the sound words of a damaged dictionary
  // The code page of the dictionary's bytes when the word list is text;
  // none when both hold the same bytes.
  const wordlist::CodePage* code_page = nullptr;
  // The word list's format when it is not PERSONAL.LEX.
  wordlist::TextFormat* format = nullptr;

  // The name of the word list file, as the question names it.
  std::string word_list_name() const;

  // Whether the user agrees to the run: asked, unless the run is a dry run,
  // which changes nothing.
  bool confirmed(bool export_run) const;
};

// Option R: writes every word of the dictionary, in dictionary order, one
// per line into the word list, replacing what it held. Returns the exit
// status.
int export_run(const Run& run);

// Option W: builds a new dictionary from the words of the word list and
// puts it in the place of the old one. Returns the exit status.
int import_run(const Run& run);

// Option C: checks the dictionary, naming every fault, and changes
// nothing. Returns the exit status: 0 when it is sound.
int check_run(const Run& run);

}  // namespace viruvu::driver
