#pragma once

#include <optional>
#include <string>
#include <vector>

namespace viruvu::driver {

// What the options before the option letter ask for. Parsing stops at the
// first argument that is no option, or after "--": that argument is the
// option letter, and everything after it, options or not, is a plain
// argument.
struct Options {
  bool help = false;                  // -h, --help
  bool version = false;               // -V, --version
  bool assume_yes = false;            // -y, --yes
  std::optional<int> code_page;       // -c, --codepage: 437 or 850
  std::vector<std::string> operands;  // the option letter, qnpath, lexpath, ...
};

// Reads the options of `arguments` (the program name first). Nothing when an
// option is unknown, lacks its value, or has a value it does not take.
std::optional<Options> parse_options(const std::vector<std::string>& arguments);

}  // namespace viruvu::driver
