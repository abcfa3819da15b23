#include "driver/viruvu.h"

#include "driver/format_told.h"
#include "driver/options.h"
#include "driver/report.h"
#include "driver/report_file.h"
#include "driver/run.h"
#include "driver/standard_streams.h"

namespace viruvu::driver {
namespace {

// What a run does, as its report names it.
const char* run_name(char letter) {
  switch (letter) {
    case 'R':
    case 'r':
      return "export";
    case 'W':
    case 'w':
      return "import";
    case 'C':
    case 'c':
      return "check";
    default:
      return "";
  }
}

// The code page that a word list of text is converted with: the one
// --codepage names, or 850 for a format other than PERSONAL.LEX, as
// every list --everywhere finds is.
std::optional<int> code_page_of(const Options& options) {
  if (options.code_page) return options.code_page;
  if (options.format && *options.format != wordlist::Format::lex) return 850;
  if (options.everywhere) return 850;
  return std::nullopt;
}

// Whether anything beyond a plain run was asked for: the words that do not
// arrive as they were given are then named.
bool names_losses(const Options& options) {
  return options.verbose || options.code_page || options.format || options.list || options.merge ||
         options.dry_run || options.salvage || options.everywhere;
}

// The options with the format --list's file tells, when --format gives
// none, and a line that says which and why. A language the header or the
// name names is taken too, unless --lang gives one. The file is opened
// into `list`, for the run to read on; standard input's copy, held there
// already, has no name to tell. Nothing, after saying why, when a list
// that is there could not be opened or read to tell.
std::optional<Options> with_format_of_list(Options options, Messages& say,
                                           platform::FileSystem& file_system, ListFile& list) {
  if (options.format || !options.list) return options;
  const bool input = list.file != nullptr;
  const auto guess = format_told(*options.list, list, say, file_system);
  if (!guess) return std::nullopt;
  say.format_taken(*guess, input);
  options.format = guess->format;
  if (options.language.empty()) options.language = guess->language;
  return options;
}

// Only the option's first character counts: "read" and "Rx" both export.
char letter_of(const Options& options) {
  const auto& operands = options.operands;
  return operands.empty() || operands[0].empty() ? '\0' : operands[0][0];
}

bool is_check(char letter) { return letter == 'C' || letter == 'c'; }

// What --everywhere cannot go with: an option that names one list, its
// format or its language, which it finds for each list, and --salvage,
// since it only merges.
std::optional<std::string_view> contradicting_everywhere(const Options& options) {
  if (options.list) return "--list";
  if (options.format) return "--format";
  if (!options.language.empty()) return "--lang";
  if (options.salvage) return "--salvage";
  return std::nullopt;
}

// The option letter's run, after the banner; `stream` is the one the word
// list is on, if any. What the run is goes into `report`, when one is kept.
int dispatch(const Options& given, std::optional<platform::StandardStream> stream, Messages& say,
             platform::Console& console, platform::FileSystem& file_system,
             const platform::Environment& environment, Report* report) {
  const std::vector<std::string>& operands = given.operands;
  const char letter = letter_of(given);
  // With --list or --everywhere, or for a check, the word list's directory
  // is not given: qnpath is last.
  const bool without_list_directory = given.list || given.everywhere || is_check(letter);
  const std::size_t needed = without_list_directory ? 2 : 3;
  // An empty directory names no place a user meant: "" would become the
  // root directory once the backslash is put in front of the file name.
  if (operands.size() < needed || operands[1].empty() ||
      (!without_list_directory && operands[2].empty())) {
    return say.arguments_missing(operands, without_list_directory);
  }
  if (given.list && !is_check(letter) && operands.size() > 2) return say.list_and_directory();
  if (given.everywhere) {
    if (const auto option = contradicting_everywhere(given)) return say.everywhere_and(*option);
  }
  if (stream == platform::StandardStream::output && given.merge) {
    return say.merge_onto_standard_output();
  }
  if (stream == platform::StandardStream::input && !given.assume_yes && !given.dry_run) {
    return say.question_unanswerable();
  }
  // Standard input is read whole first, so that what it holds tells its
  // format as a file's contents do; standard output holds nothing yet.
  ListFile list;
  if (stream == platform::StandardStream::input) {
    list.hold(read_standard_input(file_system, say));
    if (!list.file) return 1;
  }
  const auto told = is_check(letter) || stream == platform::StandardStream::output
                        ? given
                        : with_format_of_list(given, say, file_system, list);
  if (!told) return 1;
  const Options& options = *told;
  if (report) {
    report->run = run_name(letter);
    report->format = options.format ? wordlist::rules_of(*options.format).name : "";
    report->language = options.language;
  }

  std::optional<wordlist::CodePage> code_page;
  if (const auto number = code_page_of(options)) {
    code_page = wordlist::CodePage::load(*number);
    if (!code_page) return say.code_page_unavailable(*number);
  }
  const auto format = wordlist::text_format(options.format.value_or(wordlist::Format::lex),
                                            {.language = options.language});
  if (names_losses(options)) say.name_losses(code_page ? &*code_page : nullptr);
  const Run run{
      .messages = say,
      .console = console,
      .file_system = file_system,
      .dictionary_directory = operands[1],
      .word_list_directory = without_list_directory ? std::string() : operands[2],
      .word_list_file = options.list,
      .word_list_stream = stream,
      .report_file = options.report,
      .list_file = &list,
      .assume_yes = options.assume_yes,
      .merge = options.merge || options.everywhere,
      .dry_run = options.dry_run,
      .count_past_limit = names_losses(options),
      .salvage = options.salvage,
      .refuse_no_text = names_losses(options),
      .code_page = code_page ? &*code_page : nullptr,
      .format = format.get(),
  };
  switch (letter) {
    case 'R':
    case 'r':
      // A list whose header names its language is refused without one; a
      // merge may find it in the list's own header. One that names it by a
      // number is refused for a tag whose number is not known.
      if (format && format->names_language() && options.language.empty() && !options.merge) {
        return say.language_needed(format->rules());
      }
      if (format && !format->knows_language()) {
        return say.language_unknown(format->rules(), options.language);
      }
      return options.everywhere ? everywhere_run(run, environment, true) : export_run(run);
    case 'W':
    case 'w':
      if (options.salvage) return say.salvage_without_export();
      return options.everywhere ? everywhere_run(run, environment, false) : import_run(run);
    case 'C':
    case 'c':
      if (options.salvage) return say.salvage_without_export();
      if (options.everywhere) return say.everywhere_and("C");
      return check_run(run);
    default:
      return say.invalid_letter();
  }
}

int run_options(const std::vector<std::string>& arguments, Messages& say,
                platform::Console& console, platform::FileSystem& file_system,
                const platform::Environment& environment) {
  const ParsedOptions parsed = parse_options(arguments);
  const std::optional<Options>& options = parsed.options;
  if (options && options->help) {
    say.help();
    return 0;
  }
  if (options && options->version) {
    say.version();
    return 0;
  }
  if (options && options->formats) {
    say.formats();
    return 0;
  }
  if (options && options->identify) return identify_run(*options->identify, say, file_system);
  if (options && options->find) return find_run(say, file_system, environment);
  const auto stream =
      options ? list_stream(options->list, letter_of(*options), file_system) : std::nullopt;
  const bool reports_to_output = options && options->report == kStandardStream;
  if (stream == platform::StandardStream::output || reports_to_output) say.to_standard_error();
  Report report;
  if (options && options->report) say.report_to(&report);
  if (options && options->dry_run) say.dry_run();
  say.banner();
  if (!options) {
    return say.invalid_option(parsed.error);
  }
  if (reports_to_output && stream == platform::StandardStream::output) {
    return say.report_and_list_on_output();
  }
  const int status = dispatch(*options, stream, say, console, file_system, environment,
                              options->report ? &report : nullptr);
  say.report_to(nullptr);
  if (!options->report) return status;
  return write_report(*options->report, report.json(status), say, file_system) ? status : 1;
}

}  // namespace

int run_viruvu(const std::vector<std::string>& arguments, platform::Console& console,
               platform::FileSystem& file_system, const platform::Environment& environment) {
  Messages say(console);
  const int status = run_options(arguments, say, console, file_system, environment);
  // The run's work is done either way; a message the user never saw makes
  // it a failure all the same.
  return say.flush() ? status : 1;
}

}  // namespace viruvu::driver
