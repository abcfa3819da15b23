#include "driver/messages.h"

#include <cstdio>

#include "driver/json.h"
#include "platform/command_line.h"
#include "platform/dos_path.h"
#include "wordlist/line_reader.h"
#include "wordlist/utf8_reader.h"

namespace viruvu::driver {
namespace {

using dictionary::EntryKind;
using dictionary::FaultKind;
using dictionary::Step;

// "\x9B": a byte, or a control character's code point, in hex.
std::string hex_of(char32_t value) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned>(value));
  return hex;
}

// `text` as a line shows it: each control character (below U+0020, and
// U+007F to U+009F) as the hex of its code point, so that nothing a user,
// a file or a name gives moves the cursor or speaks to the terminal; and so
// too a byte of no UTF-8 character from 0x80 to 0x9F, which a terminal of
// single bytes takes for a control character.
std::string visible(std::string_view text) {
  std::string shown;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t start = at;
    const auto code_point = wordlist::next_code_point(text, at);
    const char32_t c = code_point ? *code_point : static_cast<std::uint8_t>(text[at++]);
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
      shown += hex_of(c);
    } else {
      shown += text.substr(start, at - start);
    }
  }
  return shown;
}

// "1 word", "2 words"; "no words" for none when `none` is given.
std::string count_of(long n, const std::string& thing, const char* none = nullptr) {
  if (n == 0 && none) return none;
  return std::to_string(n) + " " + thing + (n == 1 ? "" : "s");
}

// A program's, as a message says it: "aspell's", "Windows'".
std::string possessive(std::string_view program) {
  return std::string(program) + (program.ends_with('s') ? "'" : "'s");
}

// How to type a path in quotes that ended in a backslash, which kept its
// closing quote: `meant` is the part before that quote.
std::string kept_quote_hint(std::string_view meant) {
  return "a backslash just before a closing quote keeps the quote, and what follows, in the "
         "path: type \"" +
         std::string(meant) + "\", without that backslash";
}

}  // namespace

void Messages::banner() {
  // The banner is part of the program's fixed texts: its release line names
  // the dictionary format's release, not this program's version.
  console_.print(
      "Quendra Personal Dictionary Utility\n"
      "Release 1.0\n"
      "Copyright (c) 2026 the viruvu developers.\n"
      "Distributed under the MIT License.\n"
      "\n");
}

void Messages::usage() {
  console_.print(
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

namespace {

// --help's lines: an option's text begins in this column, and no line is
// wider.
constexpr std::size_t kHelpColumn = 23;
constexpr std::size_t kHelpWidth = 78;

// The entry of `option` ("-f, --format=FORMAT") in --help: `text` from the
// column on, a line broken where it holds a line end and before a word
// that would pass the width.
std::string help_entry(std::string_view option, std::string_view text) {
  std::string entry = "  " + std::string(option);
  std::size_t width = entry.size();
  const auto next_line = [&] {
    entry += "\n";
    width = 0;
  };
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find_first_of(" \n", at), text.size());
    const std::string_view word = text.substr(at, end - at);
    if (width > kHelpColumn && width + 1 + word.size() > kHelpWidth) next_line();
    entry += std::string(width < kHelpColumn ? kHelpColumn - width : 1, ' ') + std::string(word);
    width = std::max(width, kHelpColumn - 1) + 1 + word.size();
    if (end < text.size() && text[end] == '\n') next_line();
    at = end + 1;
  }
  return entry + "\n";
}

// The formats --format takes, as --help names them: "lex (PERSONAL.LEX, the
// default), hunspell, ... or chrome".
std::string formats_listed() {
  std::string listed;
  const auto all = wordlist::formats();
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (i > 0) listed += i + 1 == all.size() ? " or " : ", ";
    listed += all[i].name;
    if (all[i].format == wordlist::Format::lex) {
      listed += " (" + std::string(all[i].program) + ", the default)";
    }
  }
  return listed;
}

}  // namespace

void Messages::help() {
  usage();
  console_.print(
      "\n"
      "       option = C    Checks the spelling system personal\n"
      "                     dictionary and changes nothing; no lexpath\n"
      "\n"
      "Options, before the option letter:\n"
      "  -y, --yes            answer yes before a file is replaced\n"
      "  -c, --codepage=CP    PERSONAL.LEX is UTF-8 text, the dictionary holds\n"
      "                       the DOS code page CP (437, 850, 852, 860, 863,\n"
      "                       865 or 866)\n");
  console_.print(
      help_entry("-f, --format=FORMAT", "the word list is another program's: " + formats_listed() +
                                            "; converted with the code page of --codepage, or "
                                            "850"));
  console_.print(
      "  -l, --list=FILE      the word list is FILE; lexpath is then left out; - is\n"
      "                       standard input (W) or standard output (R)\n"
      "  --lang=TAG           the language the list's header names (fr, de_DE,\n"
      "                       en-US); needed to write an aspell or a Windows list\n"
      "  -m, --merge          add to the file the words it lacks instead of\n"
      "                       replacing its words; no word twice\n"
      "  -n, --dry-run        do everything but change a file, and ask nothing\n"
      "  --salvage            with R: list every word a damaged dictionary still\n"
      "                       holds, passing over its damaged places\n"
      "  --identify=FILE      say which format FILE is and why, as a run without -f\n"
      "                       takes it, in one line of JSON; nothing else is done\n"
      "  --formats            list the formats, one line of JSON each\n"
      "  --find               list every personal list of the programs viruvu knows\n"
      "                       that this user has; nothing else is done\n"
      "  --everywhere         with R: add the dictionary's words to every list found\n"
      "                       whose program is not in use; with W: every list's\n"
      "                       words to the dictionary; no lexpath\n"
      "  --report=FILE        write what the run did into FILE, as JSON; - is\n"
      "                       standard output, the messages then on standard error\n"
      "  -v, --verbose        name each word that does not arrive as it was\n"
      "  -h, --help           show this text\n"
      "  -V, --version        show the version\n"
      "  --                   end the options\n");
}

void Messages::version() { console_.print("viruvu " VIRUVU_VERSION "\n"); }

namespace {

const char* system_name(wordlist::ListPlace::System system) {
  switch (system) {
    case wordlist::ListPlace::System::linux:
      return "linux";
    case wordlist::ListPlace::System::windows:
      return "windows";
    case wordlist::ListPlace::System::macos:
      return "macos";
  }
  return "";
}

std::string places_of(const wordlist::FormatRules& rules) {
  std::vector<std::string> places;
  for (const wordlist::ListPlace& place : rules.places) {
    places.push_back(json_object({{"system", json_string(system_name(place.system))},
                                  {"path", json_string(place.path)},
                                  {"note", json_string(place.note)}}));
  }
  return json_array(places);
}

}  // namespace

void Messages::formats() {
  for (const wordlist::FormatRules& rules : wordlist::formats()) {
    console_.print(json_object({
                       {"format", json_string(rules.name)},
                       {"program", json_string(rules.program)},
                       {"new_list", json_string(rules.new_list)},
                       {"new_list_without_language", json_string(rules.new_list_unnamed)},
                       {"needs_language", json_bool(rules.needs_language())},
                       {"language_use", json_string(rules.language_use)},
                       {"language_example", json_string(rules.language_example)},
                       {"places", places_of(rules)},
                       {"written_on_quit", json_bool(rules.written_on_quit)},
                   }) +
                   "\n");
  }
}

namespace {

// "437, 850, ... and 866", from the list itself.
std::string code_pages_listed() {
  std::string listed;
  for (std::size_t i = 0; i < std::size(kCodePages); ++i) {
    if (i > 0) listed += i + 1 == std::size(kCodePages) ? " and " : ", ";
    listed += std::to_string(kCodePages[i]);
  }
  return listed;
}

// The line that says which values an option takes, naming the one given;
// none for an option unknown or without its value.
std::string hint_of(const OptionError& error) {
  const std::string given = "'" + error.value + "'";
  switch (error.kind) {
    case OptionError::Kind::code_page:
      return "No code page " + given + ". The code pages are " + code_pages_listed() + ".";
    case OptionError::Kind::format:
      return "No format " + given + ". The formats are " + wordlist::format_names() + ".";
    case OptionError::Kind::language:
      return "No language " + given +
             ". A language is letters, then letters, digits, _ and -: fr, de_DE, pt-BR.";
    case OptionError::Kind::unknown:
      break;
  }
  return {};
}

}  // namespace

int Messages::invalid(std::string_view hint, std::string_view reason) {
  usage_failed("Invalid option entered.", hint.empty() ? reason : hint);
  console_.print("\nInvalid option entered.\n");
  if (!hint.empty()) line(hint);
  usage();
  error("viruvu: " + std::string(hint.empty() ? reason : hint));
  return 1;
}

int Messages::invalid_option(const OptionError& error) {
  return invalid(hint_of(error), "an option it does not know, or one without its value");
}

int Messages::invalid_letter() { return invalid({}, "no such option letter: R, W or C"); }

int Messages::arguments_missing(const std::vector<std::string>& arguments, bool dictionary_only) {
  usage();
  std::string reason = dictionary_only
                           ? "the option letter and the directory of QN.D02 are needed"
                           : "the option letter and the directories of both files are needed";
  // A path that kept its closing quote took in the arguments after it.
  for (const auto& argument : arguments) {
    if (const auto meant = platform::path_before_kept_quote(argument)) {
      reason += "; " + kept_quote_hint(*meant);
      break;
    }
  }
  usage_failed("Correct usage: VIRUVU option qnpath lexpath", reason);
  error("viruvu: " + reason);
  return 1;
}

void Messages::usage_failed(std::string_view first, std::string_view reason) {
  if (report_ && !report_->failure) {
    report_->failure =
        Report::Failure{.kind = "usage", .line = std::string(first), .reason = std::string(reason)};
  }
}

void Messages::ask(std::string_view first, std::string_view second, bool assume_yes) {
  line(first);
  line(second);
  console_.print("\nIs this what you want? ");
  if (assume_yes) console_.print("y\n");
}

// A merge replaces nothing: its question says what it does.
void Messages::ask_export(bool assume_yes, std::string_view list_name, bool merge) {
  const std::string name(list_name);
  if (merge) {
    ask("This program will add to the file '" + name + "'",
        "the words of your personal dictionary it lacks, and keep the rest.", assume_yes);
    return;
  }
  ask("This program will replace the contents of the file '" + name + "',",
      "with the contents of your personal dictionary.", assume_yes);
}

void Messages::ask_stream(bool assume_yes, platform::StandardStream stream, bool merge) {
  if (stream == platform::StandardStream::output) {
    ask("This program will write the contents of your personal dictionary", "to standard output.",
        assume_yes);
    return;
  }
  if (merge) {
    ask("This program will add to your personal dictionary the words",
        "of standard input it lacks, and keep the rest.", assume_yes);
    return;
  }
  ask("This program will replace your personal dictionary with the", "contents of standard input.",
      assume_yes);
}

void Messages::ask_import(bool assume_yes, std::string_view list_name, bool merge) {
  const std::string name(list_name);
  if (merge) {
    ask("This program will add to your personal dictionary the words",
        "of the file '" + name + "' it lacks, and keep the rest.", assume_yes);
    return;
  }
  ask("This program will replace your personal dictionary with the",
      "contents of the file '" + name + "'.", assume_yes);
}

void Messages::to_standard_error() {
  console_.messages_to_standard_error();
  on_standard_error_ = true;
}

std::string Messages::name_of(platform::StandardStream stream) {
  return stream == platform::StandardStream::input ? "standard input" : "standard output";
}

int Messages::question_unanswerable() {
  return fail(
      "question_unanswerable",
      "Standard input holds the word list, so it cannot answer the question: give -y, or -n for a "
      "dry run.",
      name_of(platform::StandardStream::input),
      "it holds the word list, not the answer to the question; give -y or -n");
}

int Messages::report_and_list_on_output() {
  return fail("report_and_list_on_output",
              "The report and the word list cannot both go to standard output: give --report a "
              "file.",
              name_of(platform::StandardStream::output),
              "it carries the word list; give --report a file");
}

int Messages::merge_onto_standard_output() {
  return fail("merge_onto_standard_output",
              "A merge adds to an old list, and standard output holds none: leave out --merge.",
              name_of(platform::StandardStream::output),
              "a merge adds to the list a file holds, and no file is named; leave out --merge");
}

int Messages::no_word_from_input(std::string_view path, std::optional<int> words, int left_out) {
  const std::string kept = words ? "the dictionary's " + count_of(*words, "word") +
                                       (*words == 1 ? " is" : " are") + " kept"
                                 : "the dictionary is kept as it was";
  if (left_out > 0) {
    return fail(
        "no_word", "No word of standard input arrived: the personal dictionary is kept.", path,
        "no word of standard input arrived (" + std::to_string(left_out) + " left out); " + kept);
  }
  return fail("no_word", "Standard input held no word: the personal dictionary is kept.", path,
              "standard input held no word; " + kept);
}

void Messages::dry_run() {
  if (report_) report_->dry_run = true;
  console_.print("Dry run: no file will be changed.\n");
}

void Messages::report_to(Report* report) { report_ = report; }

void Messages::replaced(std::string_view path) {
  if (report_) report_->made = platform::host_path(path);
}

void Messages::written(long words) {
  if (report_) report_->written = words;
}

void Messages::note(std::string_view kind, std::string_view path, const std::string& text) {
  if (report_) report_->notes.push_back({std::string(kind), text});
  error("viruvu: " + platform::host_path(path) + ": " + text);
}

namespace {

// What told a list's format, as --identify and the report name it.
const char* why_name(wordlist::FormatGuess::Why why) {
  using Why = wordlist::FormatGuess::Why;
  switch (why) {
    case Why::first_line:
      return "first_line";
    case Why::mark:
      return "mark";
    case Why::checksum:
      return "checksum";
    case Why::name:
      return "name";
    case Why::nothing:
      break;
  }
  return "nothing";
}

}  // namespace

void Messages::format_taken(const wordlist::FormatGuess& guess, bool of_standard_input) {
  using Why = wordlist::FormatGuess::Why;
  if (report_) report_->told_by = why_name(guess.why);
  const std::string whose = guess.format == wordlist::Format::lex
                                ? "a PERSONAL.LEX"
                                : possessive(wordlist::rules_of(guess.format).program) + " list";
  const std::string language = guess.language.empty() ? "" : " (" + guess.language + ")";
  // "its first line", "the first line of standard input"
  const auto its = [&](const std::string& what) {
    return of_standard_input ? "the " + what + " of standard input" : "its " + what;
  };
  std::string why;
  switch (guess.why) {
    case Why::first_line:
      why = ", as " + its("first line") + " tells: " + guess.evidence;
      break;
    case Why::mark:
      why = ", as " + its("UTF-16 byte-order mark") + " tells";
      break;
    case Why::checksum:
      why = ", as " + its("last line") + ", a checksum, tells";
      break;
    case Why::name:
      why = ", as its name tells (" + guess.evidence + ")";
      break;
    case Why::nothing:
      why = of_standard_input
                ? ": nothing in standard input tells another format; --format names one"
                : ": nothing in it or its name tells another format; --format names one";
      break;
  }
  line("Taken as " + whose + language + why + ".");
}

void Messages::taken_in_code_page(int code_page) {
  if (report_) report_->list_code_page = code_page;
  line("Taken as text in code page " + std::to_string(code_page) + ", not UTF-8.");
}

void Messages::identified(const wordlist::FormatGuess& guess) {
  const wordlist::FormatRules& rules = wordlist::rules_of(guess.format);
  console_.print(json_object({
                     {"kind", json_string("list")},
                     {"format", json_string(rules.name)},
                     {"program", json_string(rules.program)},
                     {"language", json_string(guess.language)},
                     {"why", json_string(why_name(guess.why))},
                     {"evidence", json_string(guess.evidence)},
                 }) +
                 "\n");
}

void Messages::identified_no_text(std::size_t nul_line) {
  console_.print(json_object({
                     {"kind", json_string("no_text")},
                     {"nul_line", std::to_string(nul_line)},
                 }) +
                 "\n");
}

void Messages::identified_dictionary(const dictionary::CheckReport& report) {
  console_.print(json_object({
                     {"kind", json_string("dictionary")},
                     {"sound", json_bool(report.sound())},
                     {"words", std::to_string(report.words)},
                     {"blocks", std::to_string(report.blocks)},
                     {"faults", std::to_string(report.faults.size())},
                 }) +
                 "\n");
}

std::string Messages::counts(int added, int already_there, int left_out, int repeats) const {
  std::string line = std::to_string(added) + (added == 1 ? " word" : " words") + " added, " +
                     std::to_string(already_there) + " already there";
  if (left_out > 0) line += ", " + std::to_string(left_out) + " left out";
  if (repeats > 0) line += ", " + std::to_string(repeats) + " repeated in the dictionary";
  return line + ".";
}

void Messages::merged(int added, int already_there, int left_out, int repeats) {
  if (report_) report_->merged = Report::Merged{added, already_there, repeats};
  line(counts(added, already_there, left_out, repeats));
}

namespace {

// How --find and --everywhere name a list: its program, its profile and
// its path as the system names it.
std::string label_of(const FoundList& list) {
  const std::string profile = list.profile.empty() ? "" : " (" + list.profile + ")";
  return std::string(list.place->program) + profile + ", " + platform::host_path(list.path);
}

// What shows that a list's program is in use.
std::string sign_of(const InUseSign& sign) {
  const std::string lock = platform::host_path(sign.lock);
  switch (sign.kind) {
    case InUseSign::Kind::live_process:
      return "its lock, " + lock + ", names process " + std::to_string(sign.process) +
             ", which is running";
    case InUseSign::Kind::other_machine:
      return "its lock, " + lock + ", was made on another machine, " + sign.machine;
    case InUseSign::Kind::held:
      return "it holds its lock, " + lock;
    case InUseSign::Kind::lock_file:
      return "its lock, " + lock + ", is there";
  }
  return {};
}

// "1 list", "2 lists".
std::string lists_of(std::size_t n) { return count_of(static_cast<long>(n), "list"); }

}  // namespace

void Messages::found(const FoundList& list, std::optional<std::size_t> words) {
  const std::string& language = list.language;
  std::string text = label_of(list) + ": format " +
                     std::string(wordlist::rules_of(list.format).name) +
                     (language.empty() ? "" : ", language " + language) + ", ";
  text += words ? count_of(static_cast<long>(*words), "word") : "its words could not be counted";
  if (list.in_use) text += ", in use: " + sign_of(*list.in_use);
  line(text);
}

void Messages::found_total(std::size_t lists, std::size_t in_use) {
  if (lists == 0) {
    line("No list of a program viruvu knows was found.");
    return;
  }
  line(lists_of(lists) + " found" +
       (in_use == 0 ? "" : ", " + std::to_string(in_use) + " of them in use") + ".");
}

void Messages::ask_everywhere(bool assume_yes, std::size_t lists, bool export_run) {
  if (export_run) {
    ask("This program will add to " + lists_of(lists),
        std::string("the words of your personal dictionary ") +
            (lists == 1 ? "it lacks" : "they lack") + ", and keep the rest.",
        assume_yes);
    return;
  }
  ask("This program will add to your personal dictionary the words",
      "of " + lists_of(lists) + " it lacks, and keep the rest.", assume_yes);
}

void Messages::list_merged(const FoundList& list, int added, int already_there, int left_out,
                           int repeats) {
  line(label_of(list) + ": " + counts(added, already_there, left_out, repeats));
}

void Messages::list_taken(const FoundList& list, int added, int already_there, int left_out) {
  const std::string in_use =
      list.in_use ? " " + std::string(list.place->program) +
                        " is in use, and may not have written its newest words here yet: quit it "
                        "and run again for them."
                  : "";
  line(label_of(list) + ": " + counts(added, already_there, left_out, 0) + in_use);
}

void Messages::list_in_use(const FoundList& list) {
  const std::string program(list.place->program);
  line(label_of(list) + ": left as it was: " + program + " is in use (" + sign_of(*list.in_use) +
       "): it writes this list when it quits. Quit it and run again.");
}

void Messages::everywhere_done(std::size_t merged, std::size_t in_use) {
  const std::string left = in_use == 0 ? ""
                           : in_use == 1
                               ? ", 1 in use left as it was"
                               : ", " + std::to_string(in_use) + " in use left as they were";
  line(lists_of(merged) + " merged onto" + left + ".");
}

int Messages::everywhere_stopped(const FoundList& list, std::size_t merged, std::size_t after) {
  const std::string rest = after == 0 ? ""
                           : after == 1
                               ? ", and so is the list after it"
                               : ", and so are the " + std::to_string(after) + " lists after it";
  return fail("everywhere_stopped",
              "Stopped: " + lists_of(merged) + " merged onto before " + label_of(list) +
                  ", which is left as it was" + rest + ".",
              list.path,
              "left as it was, with the lists after it; the " + lists_of(merged) +
                  " before it were merged onto");
}

int Messages::everywhere_and(std::string_view option) {
  const std::string given(option);
  return fail("everywhere_and", "--everywhere and " + given + " cannot go together.", "",
              "--everywhere finds every list, its format and its language, and only merges: "
              "leave out " +
                  given);
}

void Messages::too_many(long words, bool at_least) {
  if (report_) report_->would_hold = words;
  console_.print("The dictionary would hold " + std::string(at_least ? "at least " : "") +
                 std::to_string(words) + " words; it holds at most " +
                 std::to_string(dictionary::kMaxWords) + ".\n");
}

void Messages::splits_noted(std::string_view path, bool export_run, int split) {
  if (split == 0) return;
  const bool one = split == 1;
  const std::string count = std::to_string(split) + (one ? " word" : " words");
  const std::string what = export_run
                               ? count + " of the dictionary " + (one ? "holds" : "hold") +
                                     " bytes that a plain import reads as spaces"
                               : count + " held bytes that a list of bytes takes as spaces, and " +
                                     (one ? "was" : "were") + " split";
  note("split", path,
       what +
           " (0x89-0x8D, 0xA0); export and import with --codepage=850, or the "
           "dictionary's own code page, to keep " +
           (one ? "it" : "them") + " whole");
}

void Messages::no_text_noted(std::string_view path, std::size_t line) {
  note("no_text", path,
       "line " + std::to_string(line) +
           " holds a NUL byte, which no text holds: it may be no word list, and a run with "
           "options refuses it");
}

void Messages::utf8_noted(std::string_view path) {
  note("utf8_text", path,
       "the list is UTF-8 text with characters beyond ASCII, stored as their UTF-8 bytes; "
       "import with --codepage=850, or the dictionary's own code page, to keep its accents");
}

void Messages::unread_noted(std::string_view path, bool merged, int unread) {
  if (unread == 0) return;
  const bool one = unread == 1;
  const std::string count = std::to_string(unread) + (one ? " word" : " words");
  const std::string left_out =
      one ? ", and was left out of the merge" : ", and were left out of the merge";
  note("unread_by_plain_import", path,
       count +
           " of the dictionary would not come back from a plain import, which "
           "takes a word that begins with \"..\" for a dot command" +
           (merged ? left_out : "") +
           "; export and import with --format=firefox, one word a line, to keep " +
           (one ? "it" : "them"));
}

void Messages::reading_dictionary() { console_.print("Reading the personal dictionary...\n"); }

void Messages::creating_dictionary() { console_.print("Creating the personal dictionary...\n"); }

void Messages::word_count(int count) {
  if (report_) report_->words = count;
  if (count == 0) {
    console_.print("There are no words in the dictionary.\n");
  } else if (count == 1) {
    console_.print("There is 1 word in the dictionary.\n");
  } else {
    char line[64];
    std::snprintf(line, sizeof line, "There are %4d words in the dictionary.\n", count);
    console_.print(line);
  }
}

bool Messages::flush() {
  if (console_.flush()) return true;
  const std::string stream = on_standard_error_ ? "standard error" : "standard output";
  const std::string reason = console_.failure();
  error("viruvu: " + stream + ": " +
        (reason.empty() ? "the messages could not all be written" : reason));
  return false;
}

int Messages::fail(std::string_view kind, std::string_view first, std::string_view path,
                   std::string_view reason) {
  line(first);
  if (report_ && !report_->failure) {
    report_->failure = Report::Failure{.kind = std::string(kind),
                                       .line = std::string(first),
                                       .path = path.empty() ? "" : platform::host_path(path),
                                       .reason = std::string(reason)};
  }
  if (reason.empty()) return 1;
  // The path as the system knows it, to paste into a shell; the line on
  // standard output keeps the program's own form.
  const std::string about = path.empty() ? "" : platform::host_path(path) + ": ";
  error("viruvu: " + about + std::string(reason));
  return 1;
}

// The words of a refusal of the file system's own, with what it names.
std::string Messages::reason_of(const platform::Failure& failure) {
  using Kind = platform::Failure::Kind;
  const std::string& detail = failure.detail;
  switch (failure.kind) {
    case Kind::none:
    case Kind::system:
      return detail;
    case Kind::link_not_followed:
      return "a symbolic link in a shared directory that belongs to someone else is not followed";
    case Kind::not_regular:
      return "not a regular file";
    case Kind::directory:
      return "it is a directory";
    case Kind::device:
      return "it is a device, not a file";
    case Kind::quote_kept:
      return "no name holds a quote; " + kept_quote_hint(detail);
    case Kind::read_only:
      return "it is read-only";
    case Kind::owner_not_kept:
      return "its owner, " + detail + ", cannot be kept; only that user or the superuser may " +
             "replace it";
    case Kind::group_not_kept:
      return "its group, " + detail + ", cannot be kept; only a member of that group or the " +
             "superuser may replace it";
    case Kind::permissions_unreadable:
      return "it cannot be read, so its permissions could not be kept";
    case Kind::acl_not_kept:
      return "its access control list cannot be kept: " + detail;
    case Kind::attributes_not_kept:
      return "its extended attributes cannot be kept: " + detail;
    case Kind::held_copy:
      return "its temporary copy in " +
             (failure.folder.empty() ? std::string("the temporary folder") : failure.folder) +
             ": " + detail;
    case Kind::held_copy_short:
      return "its temporary copy could not be held whole";
    case Kind::not_lockable:
      return "it cannot be locked against other runs: " + detail;
    case Kind::lock_denied:
      return "its lock, " + detail + ", was made by another program, which lets no one else " +
             "take it; it goes when that program ends";
  }
  return detail;
}

namespace {

std::string seconds(std::chrono::seconds wait) {
  return std::to_string(wait.count()) + (wait.count() == 1 ? " second" : " seconds");
}

}  // namespace

void Messages::waiting_for_turn(std::string_view path, std::chrono::seconds wait) {
  note("waited", path,
       "another run is replacing it; waiting up to " + seconds(wait) + " for it to finish");
}

int Messages::turn_not_given(std::string_view path, std::chrono::seconds wait) {
  return fail("turn_not_given", "Can't lock " + std::string(path), path,
              "another run has been replacing it for " + seconds(wait) + "; nothing was changed");
}

int Messages::cannot_lock(std::string_view path, const platform::Failure& reason) {
  return fail("cannot_lock", "Can't lock " + std::string(path), path, reason_of(reason));
}

int Messages::cannot_open(std::string_view path, const platform::Failure& reason) {
  return fail("cannot_open", "Can't open " + std::string(path), path, reason_of(reason));
}

int Messages::cannot_create(std::string_view path, const platform::Failure& reason) {
  return fail("cannot_create", "Can't create " + std::string(path), path, reason_of(reason));
}

int Messages::cannot_read(std::string_view path, const platform::Failure& reason) {
  return read_failed("cannot_read", path,
                     reason.empty() ? "it could not be read" : reason_of(reason));
}

int Messages::read_failed(std::string_view kind, std::string_view path, std::string_view reason) {
  return fail(kind, "Error reading " + std::string(path), path, reason);
}

int Messages::cannot_write(std::string_view path, const platform::Failure& reason) {
  return fail("cannot_write", "Error writing " + std::string(path), path, reason_of(reason));
}

int Messages::words_not_written(std::string_view path, const platform::Failure& file_failure) {
  return cannot_write(path, file_failure.empty() ? "it could not be written whole" : file_failure);
}

int Messages::several_match(std::string_view path, const std::vector<std::string>& matches) {
  std::string line = "More than one file matches " + std::string(path) + ":";
  for (const auto& match : matches) line += " " + match;
  return fail("several_match", line, path,
              "its name matches several files in any case; rename all but one");
}

int Messages::same_file(std::string_view dictionary, std::string_view word_list) {
  return fail("same_file",
              std::string(dictionary) + " and " + std::string(word_list) + " are the same file",
              dictionary, "one file cannot be read and replaced by the same run");
}

int Messages::wide_text(std::string_view path, std::string_view encoding) {
  return fail("wide_text",
              std::string(path) + " is " + std::string(encoding) +
                  " text; save it as UTF-8 or in the code page",
              path, std::string(encoding) + " text, which would read as no words");
}

int Messages::code_page_unavailable(int code_page) {
  return fail("code_page_unavailable",
              "Code page " + std::to_string(code_page) + " is not available on this system", "",
              "the system's converter has no code page " + std::to_string(code_page));
}

int Messages::language_needed(const wordlist::FormatRules& rules) {
  const std::string program(rules.program);
  return fail("language_needed",
              "A list for " + program + " names its language: give it with --lang, for example " +
                  "--lang=" + std::string(rules.language_example),
              "", program + " refuses a list whose header names no language");
}

int Messages::language_unknown(const wordlist::FormatRules& rules, std::string_view language) {
  return fail("language_unknown",
              possessive(rules.program) + " list names its language by a number, and none is " +
                  "known for " + std::string(language) + ": give a tag such as " +
                  std::string(rules.language_example),
              "", "no language number is known for that tag");
}

int Messages::language_disagrees(std::string_view path, std::string_view named,
                                 std::string_view given) {
  return fail("language_disagrees",
              std::string(path) + " names its language, " + std::string(named) + ", not " +
                  std::string(given),
              path, "a list keeps the language its header names; leave --lang out to merge");
}

int Messages::list_and_directory() {
  console_.print("\nWith --list the word list's directory is not given.\n");
  usage();
  usage_failed("With --list the word list's directory is not given.",
               "with --list, qnpath is the last argument");
  error("viruvu: with --list, qnpath is the last argument");
  return 1;
}

int Messages::list_failed(std::string_view path, const wordlist::ListTrouble& trouble) {
  using Kind = wordlist::ListTrouble::Kind;
  switch (trouble.kind) {
    case Kind::wide_text:
      return wide_text(path, trouble.why);
    case Kind::words_to_avoid:
      return fail("words_to_avoid",
                  std::string(path) +
                      " is a list of words to avoid (type: negative), not of words to accept",
                  path, "its words cannot be imported as words to accept");
    case Kind::another_format:
      return another_format(path, trouble.why);
    case Kind::not_in_charset:
      return read_failed(
          "not_in_charset", path,
          "line " + std::to_string(trouble.line) + " is not " + trouble.why + " text");
    case Kind::charset_unknown:
      return read_failed("charset_unknown", path,
                         "its charset, " + trouble.why + ", is not known to this system");
    case Kind::ends_in_header:
      return read_failed("ends_in_header", path,
                         "it ends inside its header, with no words after it");
    case Kind::shrank:
      return read_failed("shrank", path, "it became shorter while it was read");
    case Kind::no_text:
      return read_failed("no_text", path,
                         "line " + std::to_string(trouble.line) +
                             " holds a NUL byte, which no text holds: it is no word list");
    case Kind::unreadable:
      return cannot_read(path, trouble.failure);
    case Kind::none:
      break;
  }
  return cannot_read(path, trouble.why);
}

// A list whose first line tells another format than the one --format
// gave: read so, its header would become words.
int Messages::another_format(std::string_view path, std::string_view format) {
  const auto& rules = wordlist::rules_of(*wordlist::format_named(format));
  return fail(
      "another_format",
      std::string(path) + " is " + possessive(rules.program) + " list, as its first line tells",
      path, "give --format=" + std::string(format) + ", or leave --format out");
}

void Messages::name_losses(const wordlist::CodePage* code_page) {
  naming_losses_ = true;
  code_page_ = code_page;
}

// A word as a message shows it: as characters, and a word of the
// dictionary's bytes without a code page with its bytes above 0x7F in hex.
// Its control characters the line shows in hex, as every line's.
std::string Messages::shown(std::string_view word, bool dictionary_bytes) const {
  if (!dictionary_bytes) return std::string(word);
  std::string text;
  for (const char c : word) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte < 0x20) {
      text += c;
    } else if (code_page_) {
      text += code_page_->character_of(byte);
    } else if (byte >= 0x80) {
      text += hex_of(byte);
    } else {
      text += c;
    }
  }
  return text;
}

void Messages::line(std::string_view text) { console_.print(visible(text) + "\n"); }

void Messages::error(std::string_view text) { console_.print_error(visible(text)); }

namespace {

// What a rule does to a word, as the line that names it begins.
std::string rule_text(const wordlist::Refusal& refusal) {
  using wordlist::Rule;
  switch (refusal.rule) {
    case Rule::hunspell_forbids:
      return "Read by hunspell as a word to forbid";
    case Rule::hunspell_forbidden:
      return "Forbidden in the hunspell list";
    case Rule::hunspell_affix_model:
      return "Read by hunspell as a word and the model of its affixes";
    case Rule::aspell_letters:
      return "Not a word to aspell (" + refusal.detail + ")";
    case Rule::libreoffice_comment:
      return "Read by LibreOffice as a comment";
    case Rule::libreoffice_marks:
      return "Read by LibreOffice as a word with its own marks";
    case Rule::libreoffice_soft_hyphen:
      return "Never matched by LibreOffice, which ignores soft hyphens";
    case Rule::libreoffice_marks_taken_out:
      return "LibreOffice's hyphenation and other marks taken out";
    case Rule::several_words:
      return "An entry of several words, split into each";
    case Rule::enchant_comment:
      return "Read by Enchant as a comment";
    case Rule::chrome_length:
      return "Longer than Chrome takes (" + refusal.detail + " bytes)";
    case Rule::another_header:
      return "Read as the header of " + possessive(refusal.detail) + " list";
    case Rule::vim_comment:
      return "Read by Vim as a comment";
    case Rule::vim_directive:
      return "Read by Vim as a directive";
    case Rule::vim_flags:
      return "Read by Vim as a word and its flags";
    case Rule::vim_bad_word:
      return "Marked as a bad word in the Vim list";
    case Rule::vim_flags_taken_out:
      return "Vim's flags taken out";
    case Rule::space_in_bytes:
      return "Split at a byte a list of bytes takes as a space (0x89-0x8D, 0xA0)";
    case Rule::space_in_bytes_ahead:
      return "Split by a plain import, which takes 0x89-0x8D and 0xA0 as spaces";
    case Rule::dot_command:
      return "Read by a plain import as a dot command";
    case Rule::dot_command_ahead:
      return "Skipped by a plain import as a dot command";
    case Rule::layout_argument_ahead:
      return "Skipped by a plain import with the \"..LAYOUT\" before it";
    case Rule::layout_end_ahead:
      return "Never reached by a plain import, which ends the list at \"..LAYOUT\" and \"000\"";
    case Rule::none:
      break;
  }
  return {};
}

// How a word changed on its way into the dictionary.
std::string changes(const wordlist::Loss& loss) {
  const std::string cut = "cut to " + std::to_string(dictionary::kWordBytes) + " bytes";
  if (!loss.controls_dropped) return "C" + cut.substr(1);
  return loss.cut ? "Control characters dropped and " + cut : "Control characters dropped";
}

}  // namespace

void Messages::report_loss(const wordlist::Loss& loss, bool left_out) {
  using wordlist::LossKind;
  const bool text_kept = loss.kind == LossKind::marks_taken_out;
  report_->losses.push_back({.kind = kind_name(loss.kind),
                             .rule = rule_name(loss.rule.rule),
                             .word = shown(loss.word, loss.dictionary_bytes),
                             .kept = shown(loss.kept, !text_kept),
                             .detail = loss.detail.empty() ? loss.rule.detail : loss.detail,
                             .left_out = left_out});
}

void Messages::lost(const wordlist::Loss& loss, bool left_out) {
  using wordlist::LossKind;
  if (report_) report_loss(loss, left_out);
  if (!naming_losses_) return;
  const std::string word = shown(loss.word, loss.dictionary_bytes);
  std::string line;
  switch (loss.kind) {
    case LossKind::not_in_code_page:
      line = "Not in code page " + loss.detail + ", left out: " + word;
      break;
    case LossKind::reserved_first_byte:
      line = "Begins with a byte of 0xFD or above, left out: " + word;
      break;
    case LossKind::empty:
      line = "Control characters only, skipped: " + word;
      break;
    case LossKind::changed:
      line = changes(loss) + ": " + word + ", kept " + shown(loss.kept, true);
      break;
    case LossKind::split:
      line = rule_text(loss.rule) + ": " + word;
      break;
    case LossKind::marks_taken_out:
      line = rule_text(loss.rule) + ": " + word + ", kept " + shown(loss.kept, false);
      break;
    case LossKind::refused:
      line = rule_text(loss.rule) + ", left out: " + word;
      break;
    case LossKind::marked:
      line = rule_text(loss.rule) + ", skipped: " + word;
      break;
    case LossKind::repeated:
      line = "Repeated, kept once: " + word;
      break;
    case LossKind::not_in_charset:
      line = "Not in " + loss.detail + ", left out: " + word;
      break;
    case LossKind::kept_as_it_was:
      line = rule_text(loss.rule) + ", kept as it was: line " + loss.word;
      break;
    case LossKind::line_cut:
      line = "Line " + loss.detail + " is longer than " + std::to_string(wordlist::kLongestLine) +
             " bytes; the rest of it is left out";
      break;
    case LossKind::wrong_checksum:
      line = "The list's checksum does not match its words; they are read all the same";
      break;
    case LossKind::unread_ahead:
      line = rule_text(loss.rule) + ": " + word;
      break;
  }
  this->line(line);
}

// Damaged dictionaries: the failures of building and reading one, and the
// faults a check, a salvage or a listing meets.

namespace {

const char kSalvageHint[] = "viruvu --salvage R recovers its words";

// The four bytes of an index key, as "77 30 30 31".
std::string key_bytes(std::uint64_t key) {
  char text[16];
  std::snprintf(text, sizeof text, "%02X %02X %02X %02X", static_cast<unsigned>(key >> 24 & 0xFF),
                static_cast<unsigned>(key >> 16 & 0xFF), static_cast<unsigned>(key >> 8 & 0xFF),
                static_cast<unsigned>(key & 0xFF));
  return text;
}

// Why entries hold no word, of one ("it") or of each of several ("each").
std::string damage_of(EntryKind damage, const std::string& subject) {
  switch (damage) {
    case EntryKind::changed_fill:
      return subject + " is a marker or an empty entry with one byte changed";
    case EntryKind::begins_with_nul:
      return subject + " begins with a NUL byte";
    case EntryKind::reserved_first_byte:
      return subject + " begins with a byte of 0xFD or above";
    case EntryKind::no_nul:
      return subject + " has no NUL within its 22 bytes";
    case EntryKind::control_byte:
      return subject + " holds a byte below 0x20 in its text";
    case EntryKind::bytes_after_text:
      return subject + " has bytes other than NUL after its text";
    case EntryKind::low_marker:
      return subject + " is a low marker, which belongs only in entry 0";
    case EntryKind::word:
    case EntryKind::high_marker:
    case EntryKind::empty:
      break;
  }
  return subject + " is sound";
}

// Where a fault lies: in the header, a block, or entries of a block.
std::string place_of(const dictionary::Fault& fault) {
  const std::string offset = "offset " + std::to_string(fault.offset);
  if (fault.block < 0) return "header, " + offset;
  const std::string block =
      fault.last_block > fault.block
          ? "blocks " + std::to_string(fault.block) + "-" + std::to_string(fault.last_block) + ", "
          : "block " + std::to_string(fault.block) + ", ";
  if (fault.entry < 0) return block + offset;
  if (fault.entry == fault.last_entry) {
    return block + "entry " + std::to_string(fault.entry) + ", " + offset;
  }
  return block + "entries " + std::to_string(fault.entry) + "-" + std::to_string(fault.last_entry) +
         ", " + offset;
}

// The word in order that an out-of-order word, or a run of them side by
// side, is held against: "the word before it", or the word of another
// entry where one stands between.
std::string held_against(const dictionary::Fault& fault) {
  const bool several = fault.entry != fault.last_entry;
  const bool next_to =
      fault.other_entry == (fault.sorts_after ? fault.last_entry + 1 : fault.entry - 1);
  return std::string(", the word ") +
         (next_to ? "" : "of entry " + std::to_string(fault.other_entry) + " ") +
         (fault.sorts_after ? "after " : "before ") + (several ? "them" : "it");
}

// The sectors a lost sector's fault covers, the last perhaps short.
std::uint64_t sectors_in(const dictionary::Fault& fault) {
  return (fault.length + dictionary::kSectorBytes - 1) / dictionary::kSectorBytes;
}

std::string hex_byte(std::uint64_t byte) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", static_cast<unsigned>(byte));
  return text;
}

}  // namespace

// How a word that breaks the order stands against the word in order.
std::string Messages::order_of(const dictionary::Fault& fault) const {
  const bool several = fault.entry != fault.last_entry;
  return std::string(several ? " sort " : " sorts ") + (fault.sorts_after ? "after " : "before ") +
         "\"" + shown(fault.other, true) + "\"" + held_against(fault);
}

std::string Messages::why_doubtful(const dictionary::Fault& fault) const {
  switch (fault.kind) {
    case FaultKind::out_of_order:
      return "it" + order_of(fault);
    case FaultKind::after_high_marker:
      return "it stands after the high marker of entry " + std::to_string(fault.other_entry);
    case FaultKind::fill_run:
      return "it holds " + std::to_string(fault.length) +
             " bytes of 0xFD-0xFF in a row, as the high marker and empty entries do";
    case FaultKind::in_absent_block:
      return "it breaks the order, in a block whose index key in the header, FE FE FE FE, says "
             "it does not exist";
    case FaultKind::moved_block:
      return "it breaks the order, in a block that begins as the header's index key of block " +
             std::to_string(fault.key) + " says, not as its own: moved or copied here";
    case FaultKind::unlike_key:
      return "it begins its block, whose index key in the header is " + key_bytes(fault.found) +
             ", and no index key holds how it begins";
    default:
      return what_of(fault);  // no doubt of a salvage's
  }
}

std::string Messages::what_of(const dictionary::Fault& fault) const {
  const bool several = fault.entry != fault.last_entry;
  const auto word = [&](const std::string& text) { return "\"" + shown(text, true) + "\""; };
  switch (fault.kind) {
    case FaultKind::header_cut:
      return "the file ends here, inside its header";
    case FaultKind::byte_508:
      return "byte 508 is " + std::to_string(fault.found) + ", not 0";
    case FaultKind::entry_size:
      return "the entry size is " + std::to_string(fault.found) + ", not 22";
    case FaultKind::entry_count:
      return "the count is " + std::to_string(fault.found) + " entries, not " +
             std::to_string(fault.expected) + ": " +
             count_of(static_cast<long>(fault.expected) - 2, "word") + " and the two markers";
    case FaultKind::index_key:
      return "the key of block " + std::to_string(fault.key) + " is " + key_bytes(fault.found) +
             ", not " + key_bytes(fault.expected) + " as the block begins";
    case FaultKind::absent_block_keys:
      if (fault.key == fault.last_key) {
        return "the key of block " + std::to_string(fault.key) + " is " + key_bytes(fault.found) +
               ", not FE FE FE FE, though the block does not exist";
      }
      return "the keys of blocks " + std::to_string(fault.key) + "-" +
             std::to_string(fault.last_key) +
             " are not FE FE FE FE, though those blocks do not exist";
    case FaultKind::low_marker:
      return "the low marker is damaged";
    case FaultKind::not_a_word:
      return several ? "no words: " + damage_of(fault.damage, "each")
                     : "no word: " + damage_of(fault.damage, "it");
    case FaultKind::out_of_order:
      return word(fault.word) + (several ? " to " + word(fault.last_word) : "") + order_of(fault);
    case FaultKind::empty_among_words:
      return several ? "empty entries among the words, before the high marker"
                     : "an empty entry among the words, before the high marker";
    case FaultKind::not_empty_after_end:
      return "after the high marker, yet not empty";
    case FaultKind::unreadable:
      return fault.reason.empty() ? "could not be read"
                                  : "could not be read: " + reason_of(fault.reason);
    case FaultKind::no_high_marker:
      return "the words have no high marker to end them";
    case FaultKind::cut_short:
      if (fault.found == 0) return "the file ends here, before its first block";
      return "the file ends here, " + count_of(static_cast<long>(fault.found), "byte") +
             " into the block";
    case FaultKind::bytes_after_end:
      return count_of(static_cast<long>(fault.length), "byte") +
             (fault.length == 1 ? " follows" : " follow") +
             (fault.block >= dictionary::kMaxBlocks
                  ? " the 127 blocks a dictionary can have; they are not read"
                  : " the last block");
    case FaultKind::lost_sector:
      if (sectors_in(fault) == 1) {
        return "a lost sector: all its " + std::to_string(fault.length) + " bytes are " +
               hex_byte(fault.found);
      }
      return std::to_string(sectors_in(fault)) + " lost sectors in a row: all their " +
             std::to_string(fault.length) + " bytes are " + hex_byte(fault.found);
    case FaultKind::after_high_marker:
    case FaultKind::fill_run:
    case FaultKind::in_absent_block:
    case FaultKind::moved_block:
    case FaultKind::unlike_key:
      return word(fault.word) + ": " + why_doubtful(fault);
  }
  return "damaged";
}

std::string Messages::described(const dictionary::Fault& fault) const {
  return place_of(fault) + ": " + what_of(fault);
}

void Messages::checking_dictionary() { console_.print("Checking the personal dictionary...\n"); }

void Messages::fault(const dictionary::Fault& fault) {
  if (report_) report_->faults.push_back({place_of(fault), what_of(fault)});
  std::string line = described(fault);
  line[0] = static_cast<char>(line[0] - 'a' + 'A');
  this->line(line);
}

void Messages::sound(int words, int blocks) {
  if (report_) {
    report_->sound = true;
    report_->words = words;
    report_->blocks = blocks;
  }
  console_.print("The dictionary is sound: " + count_of(words, "word", "no words") + " in " +
                 count_of(blocks, "block") + ".\n");
}

// The places the system could not read are no damage: a dictionary with
// no other fault may be sound, and the reason is the system's.
int Messages::not_sound(std::string_view path, const dictionary::CheckReport& report) {
  if (report_) report_->sound = false;
  const int unread = report.unread();
  const int faults = static_cast<int>(report.faults.size()) - unread;
  if (unread == 0) {
    return fail("damaged", "The dictionary is damaged: " + count_of(faults, "fault") + ".", path,
                std::string("it is damaged; ") + kSalvageHint);
  }
  const std::string places = count_of(unread, "unreadable place");
  const std::string line = faults == 0 ? "The dictionary could not be read: " + places + "."
                                       : "The dictionary is damaged: " + count_of(faults, "fault") +
                                             ", and " + places + ".";
  return fail(faults == 0 ? "cannot_read" : "damaged", line, path, reason_of(report.status()));
}

void Messages::doubtful(const dictionary::Fault& fault) {
  if (report_) {
    report_->losses.push_back(
        {.kind = "doubtful", .word = shown(fault.word, true), .detail = why_doubtful(fault)});
  }
  line("Doubtful, kept: " + shown(fault.word, true) + " (" + place_of(fault) + ": " +
       why_doubtful(fault) + ")");
}

void Messages::recovered(int words, int doubtful, int places) {
  if (report_) report_->recovered = Report::Recovered{words, doubtful, places};
  std::string doubts;
  if (doubtful > 0 && doubtful == words) {
    doubts = words == 1 ? ", doubtful" : ", all of them doubtful";
  } else if (doubtful > 0) {
    doubts = ", " + std::to_string(doubtful) + " of them doubtful";
  }
  console_.print(count_of(words, "word") + " recovered" + doubts + ", " +
                 count_of(places, "damaged place") + " skipped.\n");
}

void Messages::damage_met(std::string_view path, const dictionary::Fault& fault) {
  note("damage_met", path, "damaged: " + described(fault) + " (viruvu C names every fault)");
}

int Messages::salvage_without_export() {
  return invalid("--salvage goes with R: it lists the words of a damaged dictionary.", {});
}

// What the damage that stopped a step of reading the dictionary means.
std::string Messages::damage_reason(const dictionary::Status& status) const {
  if (status.step == Step::check) {
    return std::string("it is damaged: viruvu C names every fault, ") + kSalvageHint;
  }
  const std::string where = described(*status.fault);
  if (status.step == Step::salvage) return where + ": it holds no dictionary, nothing to salvage";
  switch (status.fault->kind) {
    case FaultKind::low_marker:
      return where + ": a word stands there, before the words a listing gives: viruvu C names " +
             "every fault, " + kSalvageHint;
    case FaultKind::not_empty_after_end:
    case FaultKind::bytes_after_end:
      return where + ": words follow the high marker, which ended the listing before them: " +
             "viruvu C names every fault, " + kSalvageHint;
    default:
      return where + ": it is damaged or cut short; " + kSalvageHint;
  }
}

// The system's words, where it refused a transfer; else the damage, or the
// limit, or what the step could not do.
std::string Messages::reason_of(const dictionary::Status& status) const {
  if (!status.reason.empty()) return reason_of(status.reason);
  if (status.full) {
    return "a dictionary holds at most " + std::to_string(dictionary::kMaxWords) + " words";
  }
  if (status.fault) return damage_reason(status);
  switch (status.step) {
    case Step::create:
    case Step::rebuild:
      break;
    case Step::insert:
      if (status.code == -97) return "a word sorts before the low marker";  // insert_word.h
      break;
    case Step::none:
    case Step::list:
    case Step::check:
    case Step::salvage:
      return "it could not be read";
  }
  return "it could not be written whole";
}

namespace {

// What a read of a dictionary that failed met: what the system could not
// read, damage, or a file that holds no dictionary.
const char* read_failure_of(const dictionary::Status& status) {
  if (!status.reason.empty() || !status.fault) return "cannot_read";
  return status.step == Step::salvage ? "no_dictionary" : "damaged";
}

}  // namespace

int Messages::dictionary_failed(const dictionary::Status& status, std::string_view path) {
  const std::string reason = reason_of(status);
  const std::string number = std::to_string(status.code);
  switch (status.step) {
    case Step::create:
      return fail("cannot_create", "Error creating personal dictionary = " + number, path, reason);
    case Step::insert:
    case Step::rebuild:
      return fail(status.full ? "full" : "cannot_write",
                  "Error writing personal dictionary = " + number, path, reason);
    case Step::check:
      if (!status.fault) break;
      fault(*status.fault);
      return fail("damaged", "The personal dictionary is damaged: no merge builds on it.", path,
                  reason);
    case Step::none:
    case Step::list:
    case Step::salvage:
      break;
  }
  return fail(read_failure_of(status), "Unexpected error reading personal dictionary.", path,
              reason);
}

}  // namespace viruvu::driver
