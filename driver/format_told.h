#pragma once

#include <optional>
#include <string>

#include "driver/list_file.h"
#include "driver/messages.h"
#include "platform/file_system.h"
#include "wordlist/format_guess.h"

namespace viruvu::driver {

// The format the word list at `path` tells when no --format names one:
// what the file holds, when it is there, else its name (guess_format).
// The file is opened into `list`, for the run to read on; standard input's
// copy, held there already, is the list, and has no name to tell. Nothing,
// after saying why, when a list that is there could not be opened or read
// to tell.
std::optional<wordlist::FormatGuess> format_told(const std::string& path, ListFile& list,
                                                 Messages& say, platform::FileSystem& file_system);

// Option --identify: says in one line what the file at `path` is: a
// dictionary, sound or damaged, by what its start shows, whatever its
// name; else a list, of the format format_told tells a run. "-" (or a name
// of standard input itself) is standard input. Returns the exit status.
int identify_run(const std::string& path, Messages& say, platform::FileSystem& file_system);

}  // namespace viruvu::driver
