#include "driver/viruvu.h"

#include "dictionary/layout.h"
#include "driver/dialogue.h"
#include "driver/export_run.h"
#include "driver/import_run.h"
#include "platform/dos_path.h"

namespace viruvu::driver {
namespace {

int dispatch(const std::vector<std::string>& arguments, platform::Console& console,
             platform::FileSystem& file_system) {
  print_banner(console);
  // An empty directory names no place a user meant: "" would become the
  // root directory once the backslash is put in front of the file name.
  if (arguments.size() < 4 || arguments[2].empty() || arguments[3].empty()) {
    print_usage(console);
    return 1;
  }

  dictionary::DictionaryState state;
  state.modified = false;
  state.entry_size = dictionary::DICT_ENTRY_SIZE;
  RunContext run{
      .console = console,
      .file_system = file_system,
      .state = state,
      .dictionary_path = platform::join_path(arguments[2], "QN.D02"),
      .word_list_path = platform::join_path(arguments[3], "PERSONAL.LEX"),
  };

  // Only the option's first character counts: "read" and "Rx" both export.
  switch (arguments[1].empty() ? '\0' : arguments[1][0]) {
    case 'R':
    case 'r':
      return export_run(run);
    case 'W':
    case 'w':
      return import_run(run);
    default:
      console.print("\nInvalid option entered.\n");
      print_usage(console);
      return 1;
  }
}

}  // namespace

int run_viruvu(const std::vector<std::string>& arguments, platform::Console& console,
               platform::FileSystem& file_system) {
  const int status = dispatch(arguments, console, file_system);
  // The run's work is done either way; a message the user never saw makes
  // it a failure all the same.
  return console.flush() ? status : 1;
}

}  // namespace viruvu::driver
