#include "driver/viruvu.h"

#include "dictionary/layout.h"
#include "driver/dialogue.h"
#include "driver/export_run.h"
#include "driver/import_run.h"
#include "platform/dos_path.h"

namespace viruvu::driver {

int run_viruvu(const std::vector<std::string>& arguments, platform::Console& console,
               platform::FileSystem& file_system) {
  print_banner(console);
  if (arguments.size() < 4) {
    print_usage(console);
    return 1;
  }

  dictionary::DictionaryState state(file_system);
  state.modified = false;
  state.entry_size = dictionary::DICT_ENTRY_SIZE;
  RunContext run{
      .console = console,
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

}  // namespace viruvu::driver
