#pragma once

#include <optional>
#include <string>
#include <vector>

#include "wordlist/formats.h"

namespace viruvu::driver {

// What the options before the option letter ask for. Parsing stops at the
// first argument that is no option, or after "--": that argument is the
// option letter, and everything after it, options or not, is a plain
// argument.
struct Options {
  bool help = false;                       // -h, --help
  bool version = false;                    // -V, --version
  bool assume_yes = false;                 // -y, --yes
  bool verbose = false;                    // -v, --verbose
  bool merge = false;                      // -m, --merge
  bool dry_run = false;                    // -n, --dry-run
  bool salvage = false;                    // --salvage
  bool formats = false;                    // --formats
  std::optional<std::string> identify;     // --identify: the list file to tell the format of
  std::optional<std::string> report;       // --report: the file the run's report goes to
  std::optional<int> code_page;            // -c, --codepage
  std::optional<wordlist::Format> format;  // -f, --format
  std::optional<std::string> list;         // -l, --list: the word list file itself
  std::string language;                    // --lang
  std::vector<std::string> operands;       // the option letter, qnpath, lexpath, ...
};

// What is wrong with a command line's options: an option unknown or
// without its value, or a value an option does not take (`value`), which
// the messages word.
struct OptionError {
  enum class Kind { unknown, code_page, format, language };
  Kind kind = Kind::unknown;
  std::string value = {};
};

// The options of a command line, or what is wrong with them.
struct ParsedOptions {
  std::optional<Options> options;
  OptionError error = {};
};

// The DOS code pages --codepage takes.
inline constexpr int kCodePages[] = {437, 850, 852, 860, 863, 865, 866};

// Reads the options of `arguments` (the program name first).
ParsedOptions parse_options(const std::vector<std::string>& arguments);

}  // namespace viruvu::driver
