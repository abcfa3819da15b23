#include "driver/dialogue.h"

#include <cstdio>

namespace viruvu::driver {

void print_banner(platform::Console& console) {
  console.print(
      "Quendra Personal Dictionary Utility\n"
      "Release 1.0\n"
      "Copyright (c) 2026 the viruvu developers.\n"
      "Distributed under the MIT License.\n"
      "\n");
}

void print_usage(platform::Console& console) {
  console.print(
      "\n"
      "Correct usage: VIRUVU option qnpath lexpath\n"
      "\n"
      "Where: option = R    Uses the spelling system personal\n"
      "                     dictionary to create PERSONAL.LEX\n"
      "\n"
      "       option = W    Uses PERSONAL.LEX to create the\n"
      "                     spelling system personal dictionary\n"
      "\n"
      "       qnpath =      Where the spelling system personal\n"
      "                     dictionary can be found\n"
      "\n"
      "      lexpath =      Where PERSONAL.LEX can be found\n");
}

void print_options(platform::Console& console) {
  console.print(
      "\n"
      "Options, before the option letter:\n"
      "  -y, --yes            answer yes before a file is replaced\n"
      "  -c, --codepage=CP    PERSONAL.LEX is UTF-8 text, the dictionary holds\n"
      "                       the DOS code page CP (437 or 850)\n"
      "  -h, --help           show this text\n"
      "  -V, --version        show the version\n"
      "  --                   end the options\n");
}

void print_version(platform::Console& console) { console.print("viruvu " VIRUVU_VERSION "\n"); }

bool confirm_replacement(platform::Console& console, std::string_view first,
                         std::string_view second, bool assume_yes) {
  console.print(first);
  console.print(second);
  console.print("Is this what you want? ");
  if (assume_yes) {
    console.print("y\n");
    return true;
  }
  const int answer = console.read_char();
  return answer == 'y' || answer == 'Y';
}

void print_word_count(platform::Console& console, int count) {
  if (count == 0) {
    console.print("There are no words in the dictionary.\n");
  } else if (count == 1) {
    console.print("There is 1 word in the dictionary.\n");
  } else {
    char line[64];
    std::snprintf(line, sizeof line, "There are %4d words in the dictionary.\n", count);
    console.print(line);
  }
}

}  // namespace viruvu::driver
