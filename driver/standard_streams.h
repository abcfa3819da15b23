#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "driver/run.h"
#include "platform/file_system.h"

namespace viruvu::driver {

// A word list on a standard stream. `-l -` reads the list from standard
// input (W) or writes it to standard output (R), the messages then going to
// standard error; so does a list that names that stream itself. The list is
// then never a file: not one named "-", which `-l ./-` names.

// The name of the list that puts it on a standard stream.
inline constexpr std::string_view kStandardStream = "-";

// The standard stream that the list given as `list` is on for the run of
// option letter `letter`: for an export standard output, when the list is
// "-" or names standard output itself (/dev/stdout, /proc/self/fd/1, the
// file standard output was sent to); for an import standard input, the
// same way. None for every other list, and for other runs.
std::optional<platform::StandardStream> list_stream(const std::optional<std::string>& list,
                                                    char letter, platform::FileSystem& file_system);

// All of standard input, held in a copy of the program's own that can be
// read again. Null, after saying why, when it cannot be had.
std::unique_ptr<platform::File> read_standard_input(platform::FileSystem& file_system,
                                                    Messages& messages);

// The list an import or a merge reads, opened once: the run's ListFile,
// holding the copy of standard input or the file opened before the run,
// or else the file at `path`, opened into it now. Null, after saying why,
// when the file cannot be opened.
ListFile* open_word_list(const Run& run, const std::string& path);

// The export's turn at replacing the list at `path` (Run::take_turn),
// through the run's one opening of the list: the one its format's guess or
// a merge reads, and its replacement keeps the owner and permissions of. A
// list for standard output replaces no file and waits for no one.
std::unique_ptr<platform::FileLock> take_word_list_turn(const Run& run, const std::string& path);

// The new list an export writes: the replacement of the file at `path`
// (through the run's opening of it, when it has one), or the list for
// standard output. Null, after saying why, when it cannot be
// made.
std::unique_ptr<platform::Replacement> create_word_list(const Run& run, const std::string& path);

}  // namespace viruvu::driver
