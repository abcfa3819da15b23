#include "driver/messages.h"

#include <cstdio>

#include "platform/dos_path.h"
#include "wordlist/line_reader.h"

namespace viruvu::driver {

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

void Messages::help() {
  usage();
  console_.print(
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
      "  -l, --list=FILE      the word list is FILE; lexpath is then left out\n"
      "  --lang=TAG           the language the list's header names (fr, de_DE);\n"
      "                       needed to write an aspell list\n"
      "  -m, --merge          add to the file the words it lacks instead of\n"
      "                       replacing its words; no word twice\n"
      "  -n, --dry-run        do everything but change a file, and ask nothing\n"
      "  -v, --verbose        name each word that does not arrive as it was\n"
      "  -h, --help           show this text\n"
      "  -V, --version        show the version\n"
      "  --                   end the options\n");
}

void Messages::version() { console_.print("viruvu " VIRUVU_VERSION "\n"); }

int Messages::invalid_option(std::string_view hint) {
  console_.print("\nInvalid option entered.\n");
  if (!hint.empty()) console_.print(std::string(hint) + "\n");
  usage();
  console_.print_error("viruvu: " + (hint.empty() ? std::string("no such option letter: R or W")
                                                  : std::string(hint)));
  return 1;
}

int Messages::arguments_missing() {
  usage();
  console_.print_error("viruvu: the option letter and the directories of both files are needed");
  return 1;
}

bool Messages::confirm(std::string_view first, std::string_view second, bool assume_yes) {
  console_.print(first);
  console_.print(second);
  console_.print("Is this what you want? ");
  if (assume_yes) {
    console_.print("y\n");
    return true;
  }
  const int answer = console_.read_char();
  return answer == 'y' || answer == 'Y';
}

bool Messages::confirm_export(bool assume_yes, std::string_view list_name) {
  return confirm(
      "This program will replace the contents of the file '" + std::string(list_name) + "',\n",
      "with the contents of your personal dictionary.\n\n", assume_yes);
}

bool Messages::confirm_import(bool assume_yes, std::string_view list_name) {
  return confirm("This program will replace your personal dictionary with the\n",
                 "contents of the file '" + std::string(list_name) + "'.\n\n", assume_yes);
}

void Messages::dry_run() { console_.print("Dry run: no file will be changed.\n"); }

void Messages::merged(int added, int already_there, int repeats) {
  std::string line = std::to_string(added) + (added == 1 ? " word" : " words") + " added, " +
                     std::to_string(already_there) + " already there";
  if (left_out_ > 0) line += ", " + std::to_string(left_out_) + " left out";
  if (repeats > 0) line += ", " + std::to_string(repeats) + " repeated in the dictionary";
  console_.print(line + ".\n");
}

void Messages::too_many(long words, bool at_least) {
  console_.print("The dictionary would hold " + std::string(at_least ? "at least " : "") +
                 std::to_string(words) + " words; it holds at most " +
                 std::to_string(dictionary::kMaxWords) + ".\n");
}

void Messages::splits_noted(std::string_view path, bool export_run) {
  if (split_ == 0) return;
  const std::string count = std::to_string(split_) + (split_ == 1 ? " word" : " words");
  const std::string what =
      export_run ? count + " of the dictionary hold bytes that a plain import reads as spaces"
                 : count + " held bytes that a list of bytes takes as spaces, and were split";
  console_.print_error("viruvu: " + platform::host_path(path) + ": " + what +
                       " (0x89-0x8D, 0xA0); export and import with --codepage=850, or the "
                       "dictionary's own code page, to keep them whole");
}

void Messages::reading_dictionary() { console_.print("Reading the personal dictionary...\n"); }

void Messages::creating_dictionary() { console_.print("Creating the personal dictionary...\n"); }

void Messages::word_count(int count) {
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
  console_.print_error("viruvu: standard output: " + console_.failure());
  return false;
}

int Messages::fail(std::string_view line, std::string_view path, std::string_view reason) {
  console_.print(std::string(line) + "\n");
  if (reason.empty()) return 1;
  // The path as the system knows it, to paste into a shell; the line on
  // standard output keeps the program's own form.
  const std::string about = path.empty() ? "" : platform::host_path(path) + ": ";
  console_.print_error("viruvu: " + about + std::string(reason));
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
  }
  return detail;
}

namespace {

std::string seconds(std::chrono::seconds wait) {
  return std::to_string(wait.count()) + (wait.count() == 1 ? " second" : " seconds");
}

}  // namespace

void Messages::waiting_for_turn(std::string_view path, std::chrono::seconds wait) {
  console_.print_error("viruvu: " + platform::host_path(path) +
                       ": another run is replacing it; waiting up to " + seconds(wait) +
                       " for it to finish");
}

int Messages::turn_not_given(std::string_view path, std::chrono::seconds wait) {
  return fail("Can't lock " + std::string(path), path,
              "another run has been replacing it for " + seconds(wait) + "; nothing was changed");
}

int Messages::cannot_open(std::string_view path, const platform::Failure& reason) {
  return fail("Can't open " + std::string(path), path, reason_of(reason));
}

int Messages::cannot_create(std::string_view path, const platform::Failure& reason) {
  return fail("Can't create " + std::string(path), path, reason_of(reason));
}

int Messages::cannot_read(std::string_view path, const platform::Failure& reason) {
  return fail("Error reading " + std::string(path), path,
              reason.empty() ? "it could not be read" : reason_of(reason));
}

int Messages::cannot_write(std::string_view path, const platform::Failure& reason) {
  return fail("Error writing " + std::string(path), path, reason_of(reason));
}

std::string Messages::reason_of(dictionary::Status status) {
  switch (status.step) {
    case dictionary::Step::read:
      return status.code == -2 ? "it ends inside a block: it is damaged or cut short"
                               : "its words have no end: it is damaged";
    case dictionary::Step::insert:
      if (status.code == -1) {
        return "a dictionary holds at most " + std::to_string(dictionary::kMaxWords) + " words";
      }
      break;
    case dictionary::Step::create:
    case dictionary::Step::rebuild:
    case dictionary::Step::none:
      break;
  }
  return "it could not be written whole";
}

int Messages::words_not_written(std::string_view path, const platform::Failure& file_failure) {
  return cannot_write(path, file_failure.empty() ? "it could not be written whole" : file_failure);
}

int Messages::dictionary_failed(dictionary::Status status, std::string_view path,
                                const platform::Failure& file_failure) {
  const std::string reason = file_failure.empty() ? reason_of(status) : reason_of(file_failure);
  const std::string code = std::to_string(status.code);
  switch (status.step) {
    case dictionary::Step::create:
      return fail("Error creating personal dictionary = " + code, path, reason);
    case dictionary::Step::read:
      return fail("Unexpected error reading personal dictionary.", path, reason);
    case dictionary::Step::insert:
    case dictionary::Step::rebuild:
    case dictionary::Step::none:
      break;
  }
  return fail("Error writing personal dictionary = " + code, path, reason);
}

int Messages::several_match(std::string_view path, const std::vector<std::string>& matches) {
  std::string line = "More than one file matches " + std::string(path) + ":";
  for (const auto& match : matches) line += " " + match;
  return fail(line, path, "its name matches several files in any case; rename all but one");
}

int Messages::same_file(std::string_view dictionary, std::string_view word_list) {
  return fail(std::string(dictionary) + " and " + std::string(word_list) + " are the same file",
              dictionary, "one file cannot be read and replaced by the same run");
}

int Messages::wide_text(std::string_view path, std::string_view encoding) {
  return fail(std::string(path) + " is " + std::string(encoding) +
                  " text; save it as UTF-8 or in the code page",
              path, std::string(encoding) + " text, which would read as no words");
}

int Messages::code_page_unavailable(int code_page) {
  return fail("Code page " + std::to_string(code_page) + " is not available on this system", "",
              "the system's converter has no code page " + std::to_string(code_page));
}

int Messages::language_needed(std::string_view program) {
  return fail("A list for " + std::string(program) +
                  " names its language: give it with --lang, for example --lang=fr",
              "", std::string(program) + " refuses a list whose header names no language");
}

int Messages::language_disagrees(std::string_view path, std::string_view named,
                                  std::string_view given) {
  return fail(std::string(path) + " names its language, " + std::string(named) + ", not " +
                  std::string(given),
              path, "a list keeps the language its header names; leave --lang out to merge");
}

int Messages::list_and_directory() {
  console_.print("\nWith --list the word list's directory is not given.\n");
  usage();
  console_.print_error("viruvu: with --list, qnpath is the last argument");
  return 1;
}

int Messages::list_failed(std::string_view path, const wordlist::ListTrouble& trouble) {
  using Kind = wordlist::ListTrouble::Kind;
  switch (trouble.kind) {
    case Kind::wide_text:
      return wide_text(path, trouble.why);
    case Kind::refused:
      return fail(std::string(path) + " is " + trouble.why, path,
                  "its words cannot be imported as words to accept");
    case Kind::unreadable:
    case Kind::none:
      break;
  }
  return cannot_read(path, trouble.why);
}

void Messages::name_losses(const wordlist::CodePage* code_page) {
  naming_losses_ = true;
  code_page_ = code_page;
}

// A word as a message shows it: as characters, with control characters and
// the bytes of no character in hex.
std::string Messages::shown(std::string_view word, bool dictionary_bytes) const {
  std::string text;
  for (const char c : word) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (dictionary_bytes && code_page_ && byte >= 0x20) {
      text += code_page_->character_of(byte);
    } else if (byte < 0x20 || byte == 0x7F || (dictionary_bytes && byte >= 0x80)) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      text += hex;
    } else {
      text += c;
    }
  }
  return text;
}

namespace {

// Whether a loss leaves a word of the source out of the file a run makes.
bool leaves_out(wordlist::LossKind kind) {
  using wordlist::LossKind;
  switch (kind) {
    case LossKind::not_in_code_page:
    case LossKind::reserved_first_byte:
    case LossKind::empty:
    case LossKind::refused:
    case LossKind::marked:
    case LossKind::not_in_charset:
      return true;
    case LossKind::changed:
    case LossKind::split:
    case LossKind::marks_taken_out:
    case LossKind::repeated:
    case LossKind::line_cut:
    case LossKind::kept_as_it_was:
    case LossKind::wrong_checksum:
      break;
  }
  return false;
}

// How a word changed on its way into the dictionary.
std::string changes(const wordlist::Loss& loss) {
  const std::string cut = "cut to " + std::to_string(dictionary::kWordBytes) + " bytes";
  if (!loss.controls_dropped) return "C" + cut.substr(1);
  return loss.cut ? "Control characters dropped and " + cut : "Control characters dropped";
}

}  // namespace

void Messages::lost(const wordlist::Loss& loss) {
  using wordlist::LossKind;
  if (leaves_out(loss.kind)) ++left_out_;
  if (loss.kind == LossKind::split && loss.dictionary_bytes) ++split_;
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
      line = loss.detail + ": " + word;
      break;
    case LossKind::marks_taken_out:
      line = loss.detail + ": " + word + ", kept " + shown(loss.kept, false);
      break;
    case LossKind::refused:
      line = loss.detail + ", left out: " + word;
      break;
    case LossKind::marked:
      line = loss.detail + ", skipped: " + word;
      break;
    case LossKind::repeated:
      line = "Repeated, kept once: " + word;
      break;
    case LossKind::not_in_charset:
      line = "Not in " + loss.detail + ", left out: " + word;
      break;
    case LossKind::kept_as_it_was:
      line = loss.detail + ", kept as it was: line " + loss.word;
      break;
    case LossKind::line_cut:
      line = "Line " + loss.detail + " is longer than " + std::to_string(wordlist::kLongestLine) +
             " bytes; the rest of it is left out";
      break;
    case LossKind::wrong_checksum:
      line = "The list's checksum does not match its words; they are read all the same";
      break;
  }
  console_.print(line + "\n");
}

}  // namespace viruvu::driver
