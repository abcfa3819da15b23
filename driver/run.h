#pragma once

#include <string>

#include "driver/messages.h"
#include "platform/file_system.h"
#include "wordlist/code_page.h"

namespace viruvu::driver {

// What a run is given: where it speaks, the file system, the directories of
// the two files as the user named them, and the options that shape it.
struct Run {
  Messages& messages;
  platform::FileSystem& file_system;
  std::string dictionary_directory;
  std::string word_list_directory;
  bool assume_yes = false;
  // With --codepage, the word list is UTF-8 and the dictionary holds this
  // code page; without, both hold the same bytes.
  const wordlist::CodePage* code_page = nullptr;
};

// Option R: writes every word of the dictionary, in dictionary order, one
// per line into the word list, replacing what it held. Returns the exit
// status.
int export_run(const Run& run);

// Option W: builds a new dictionary from the words of the word list and
// puts it in the place of the old one. Returns the exit status.
int import_run(const Run& run);

}  // namespace viruvu::driver
