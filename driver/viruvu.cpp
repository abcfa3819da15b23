#include "driver/viruvu.h"

#include "dictionary/layout.h"
#include "driver/dialogue.h"
#include "driver/export_run.h"
#include "driver/import_run.h"
#include "driver/options.h"
#include "platform/dos_path.h"

namespace viruvu::driver {
namespace {

void print_invalid_option(platform::Console& console) {
  console.print("\nInvalid option entered.\n");
  print_usage(console);
}

// The option letter's run, after the banner.
int dispatch(const Options& options, platform::Console& console,
             platform::FileSystem& file_system) {
  const std::vector<std::string>& operands = options.operands;
  // An empty directory names no place a user meant: "" would become the
  // root directory once the backslash is put in front of the file name.
  if (operands.size() < 3 || operands[1].empty() || operands[2].empty()) {
    print_usage(console);
    return 1;
  }

  std::optional<wordlist::CodePage> code_page;
  if (options.code_page) {
    code_page = wordlist::CodePage::load(*options.code_page);
    if (!code_page) {
      console.print("Code page " + std::to_string(*options.code_page) +
                    " is not available on this system\n");
      return 1;
    }
  }

  dictionary::DictionaryState state;
  state.modified = false;
  state.entry_size = dictionary::DICT_ENTRY_SIZE;
  RunContext run{
      .console = console,
      .file_system = file_system,
      .state = state,
      .dictionary_directory = operands[1],
      .word_list_directory = operands[2],
      .dictionary_path = platform::join_path(operands[1], "QN.D02"),
      .word_list_path = platform::join_path(operands[2], "PERSONAL.LEX"),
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
      print_invalid_option(console);
      return 1;
  }
}

int run_options(const std::vector<std::string>& arguments, platform::Console& console,
                platform::FileSystem& file_system) {
  const std::optional<Options> options = parse_options(arguments);
  if (options && options->help) {
    print_usage(console);
    print_options(console);
    return 0;
  }
  if (options && options->version) {
    print_version(console);
    return 0;
  }
  print_banner(console);
  if (!options) {
    print_invalid_option(console);
    return 1;
  }
  return dispatch(*options, console, file_system);
}

}  // namespace

int run_viruvu(const std::vector<std::string>& arguments, platform::Console& console,
               platform::FileSystem& file_system) {
  const int status = run_options(arguments, console, file_system);
  // The run's work is done either way; a message the user never saw makes
  // it a failure all the same.
  return console.flush() ? status : 1;
}

}  // namespace viruvu::driver
