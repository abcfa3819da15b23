/*
 * Drives the program under test from launch to result and holds the fixed texts of its banner,
 * usage and options. The waiting methods call read_output repeatedly, which refreshes the text in
 * run_, until that text ends as wanted or no more comes. A complete run goes through the
 * constructor, finish_input and wait, in that order. Line ends are reduced to LF, the form the
 * fixed texts use, so that one expectation serves whichever line end the program writes.
 */
#include "tests/run_program.h"

namespace viruvu::testing {

// Drops a CR only where an LF follows: "a\r\nb" becomes "a\nb", while a lone CR stays and "\r\r\n"
// becomes "\r\n".
std::string normalised_line_ends(const std::string& text) {
  std::string normal;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The bound is tested before the next character is looked at, so a CR at the very end is kept.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    normal += text[i];
  }
  return normal;
}

// The text must be the last thing printed, as a prompt is; output that runs on past it does not
// match. An empty text matches at once.
bool Program::wait_for_output(const std::string& text, int timeout_ms) {
  while (!run_.out.ends_with(text)) {
    // The timeout applies to each read, not to the whole wait, so a program that keeps printing
    // can hold this longer. False also comes when both streams have ended.
    if (!read_output(timeout_ms)) return false;
  }
  return true;
}

bool Program::wait_for_error(const std::string& text, int timeout_ms) {
  // Standard output is collected as well while this waits, so a program busy printing there does
  // not stall on a full pipe.
  while (!run_.err.ends_with(text)) {
    if (!read_output(timeout_ms)) return false;
  }
  return true;
}

ProgramRun run_viruvu(const std::vector<std::string>& arguments, const std::string& input,
                      const Launch& launch) {
  // Should a later step throw, the destructor still ends the program.
  Program program(arguments, launch);
  program.finish_input(input);
  return program.wait();
}

const std::string kBanner =
    "Quendra Personal Dictionary Utility\n"
    "Release 1.0\n"
    "Copyright (c) 2026 the viruvu developers.\n"
    "Distributed under the MIT License.\n"
    "\n";

const std::string kUsage =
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
    "      lexpath =      Where PERSONAL.LEX can be found\n";

// Opens with an empty line, so placed straight after kUsage it stands as a paragraph of its own.
const std::string kOptions =
    "\n"
    "       option = C    Checks the spelling system personal\n"
    "                     dictionary and changes nothing; no lexpath\n"
    "\n"
    "Options, before the option letter:\n"
    "  -y, --yes            answer yes before a file is replaced\n"
    "  -c, --codepage=CP    PERSONAL.LEX is UTF-8 text, the dictionary holds\n"
    "                       the DOS code page CP (437, 850, 852, 860, 863,\n"
    "                       865 or 866)\n"
    "  -f, --format=FORMAT  the word list is another program's: lex (PERSONAL.LEX,\n"
    "                       the default), hunspell, aspell, libreoffice, word,\n"
    "                       enchant, firefox or chrome; converted with the\n"
    "                       code page of --codepage, or 850\n"
    "  -l, --list=FILE      the word list is FILE; lexpath is then left out; - is\n"
    "                       standard input (W) or standard output (R)\n"
    "  --lang=TAG           the language the list's header names (fr, de_DE);\n"
    "                       needed to write an aspell list\n"
    "  -m, --merge          add to the file the words it lacks instead of\n"
    "                       replacing its words; no word twice\n"
    "  -n, --dry-run        do everything but change a file, and ask nothing\n"
    "  --salvage            with R: list every word a damaged dictionary still\n"
    "                       holds, passing over its damaged places\n"
    "  --identify=FILE      say which format FILE is and why, as a run without -f\n"
    "                       takes it, in one line of JSON; nothing else is done\n"
    "  --formats            list the formats, one line of JSON each\n"
    "  --report=FILE        write what the run did into FILE, as JSON; - is\n"
    "                       standard output, the messages then on standard error\n"
    "  -v, --verbose        name each word that does not arrive as it was\n"
    "  -h, --help           show this text\n"
    "  -V, --version        show the version\n"
    "  --                   end the options\n";

}  // namespace viruvu::testing
