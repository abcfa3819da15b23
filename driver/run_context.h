#pragma once

#include <string>
#include <string_view>

#include "dictionary/dictionary_state.h"
#include "platform/console.h"
#include "platform/file_system.h"

namespace viruvu::driver {

// What both runs work with: the console, the file system, the dictionary
// state and the two paths, in the program's own form (directory, backslash,
// file name).
struct RunContext {
  platform::Console& console;
  platform::FileSystem& file_system;
  dictionary::DictionaryState& state;
  std::string dictionary_path;
  std::string word_list_path;
};

// Prints `text` followed by `value` and a line end: "Can't open " and a
// path, or "Error writing personal dictionary = " and a status.
void report(platform::Console& console, std::string_view text, std::string_view value);
void report(platform::Console& console, std::string_view text, int value);

// False, after saying so, when the dictionary and the word list are one
// and the same file (through a link), which no run may both read and
// replace.
bool files_are_distinct(RunContext& run);

}  // namespace viruvu::driver
