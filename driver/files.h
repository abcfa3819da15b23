#pragma once

#include <optional>
#include <string>

#include "driver/run.h"

namespace viruvu::driver {

// The two files a run works on, in the program's own form: directory,
// backslash, file name.
struct Paths {
  std::string dictionary;
  std::string word_list;
};

// Settles which files the run works on, before it touches any. A file in a
// directory is the file's own name there when that exists, or else the one
// file there whose name matches it regardless of case (files copied off DOS
// disks often have lower-case names), or else the name itself, for a new
// file; a word list given as a file is that file, and one on a standard
// stream is named as the stream (Messages::name_of). Nothing, after saying
// why, when several files match, or when the dictionary and the word list
// are one and the same file (through a link), which no run may both read
// and replace, or either is the file --report writes.
std::optional<Paths> locate_files(const Run& run);

// The dictionary alone, settled the same way.
std::optional<std::string> locate_dictionary(const Run& run);

}  // namespace viruvu::driver
