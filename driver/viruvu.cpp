#include "driver/viruvu.h"

#include "driver/options.h"
#include "driver/run.h"

namespace viruvu::driver {
namespace {

// The option letter's run, after the banner.
int dispatch(const Options& options, Messages& say, platform::FileSystem& file_system) {
  const std::vector<std::string>& operands = options.operands;
  // An empty directory names no place a user meant: "" would become the
  // root directory once the backslash is put in front of the file name.
  if (operands.size() < 3 || operands[1].empty() || operands[2].empty()) {
    say.usage();
    return 1;
  }
  std::optional<wordlist::CodePage> code_page;
  if (options.code_page) {
    code_page = wordlist::CodePage::load(*options.code_page);
    if (!code_page) return say.code_page_unavailable(*options.code_page);
  }
  const Run run{
      .messages = say,
      .file_system = file_system,
      .dictionary_directory = operands[1],
      .word_list_directory = operands[2],
      .assume_yes = options.assume_yes,
      .code_page = code_page ? &*code_page : nullptr,
  };
  // Only the option's first character counts: "read" and "Rx" both export.
  switch (operands[0].empty() ? '\0' : operands[0][0]) {
    case 'R':
    case 'r':
      return export_run(run);
    case 'W':
    case 'w':
      return import_run(run);
    default:
      say.invalid_option();
      return 1;
  }
}

int run_options(const std::vector<std::string>& arguments, Messages& say,
                platform::FileSystem& file_system) {
  const std::optional<Options> options = parse_options(arguments);
  if (options && options->help) {
    say.help();
    return 0;
  }
  if (options && options->version) {
    say.version();
    return 0;
  }
  say.banner();
  if (!options) {
    say.invalid_option();
    return 1;
  }
  return dispatch(*options, say, file_system);
}

}  // namespace

int run_viruvu(const std::vector<std::string>& arguments, platform::Console& console,
               platform::FileSystem& file_system) {
  Messages say(console);
  const int status = run_options(arguments, say, file_system);
  // The run's work is done either way; a message the user never saw makes
  // it a failure all the same.
  return say.flush() ? status : 1;
}

}  // namespace viruvu::driver
