#pragma once

#include <string>
#include <string_view>

#include "dictionary/dictionary_state.h"
#include "platform/console.h"
#include "platform/file_system.h"
#include "wordlist/code_page.h"

namespace viruvu::driver {

// What both runs work with: the console, the file system, the dictionary
// state, the two files' directories and paths, the latter in the program's
// own form (directory, backslash, file name), and the options.
struct RunContext {
  platform::Console& console;
  platform::FileSystem& file_system;
  dictionary::DictionaryState& state;
  std::string dictionary_directory;
  std::string word_list_directory;
  std::string dictionary_path;
  std::string word_list_path;
  bool assume_yes = false;
  // With --codepage, the word list is UTF-8 and the dictionary this code
  // page; without, both hold the same bytes.
  const wordlist::CodePage* code_page = nullptr;
};

// Prints `text` followed by `value` and a line end: "Can't open " and a
// path, or "Error writing personal dictionary = " and a status.
void report(platform::Console& console, std::string_view text, std::string_view value);
void report(platform::Console& console, std::string_view text, int value);

// Says on standard error why the file at `path` failed, when a reason is
// known: "viruvu: PATH: reason".
void explain(platform::Console& console, std::string_view path, std::string_view reason);

// Settles which files the run works on, before it touches any. Each path is
// the file's own name in its directory when that exists, or else the one
// file there whose name matches it regardless of case (files copied off DOS
// disks often have lower-case names), or else the name itself, for a new
// file. False, after saying why, when several files match, or when the
// dictionary and the word list are one and the same file (through a link),
// which no run may both read and replace.
bool locate_files(RunContext& run);

}  // namespace viruvu::driver
