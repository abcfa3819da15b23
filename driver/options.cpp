#include "driver/options.h"

#include <getopt.h>

namespace viruvu::driver {
namespace {

// Options without a short form.
constexpr int kLanguage = 256;  // --lang
constexpr int kSalvage = 257;   // --salvage
constexpr int kFormats = 258;   // --formats
constexpr int kIdentify = 259;  // --identify
constexpr int kReport = 260;    // --report

constexpr const char* kShortOptions = "+hVyvmnc:f:l:";  // +: stop at the first operand
constexpr option kLongOptions[] = {
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {"yes", no_argument, nullptr, 'y'},
    {"verbose", no_argument, nullptr, 'v'},
    {"merge", no_argument, nullptr, 'm'},
    {"dry-run", no_argument, nullptr, 'n'},
    {"codepage", required_argument, nullptr, 'c'},
    {"format", required_argument, nullptr, 'f'},
    {"list", required_argument, nullptr, 'l'},
    {"lang", required_argument, nullptr, kLanguage},
    {"salvage", no_argument, nullptr, kSalvage},
    {"formats", no_argument, nullptr, kFormats},
    {"identify", required_argument, nullptr, kIdentify},
    {"report", required_argument, nullptr, kReport},
    {nullptr, 0, nullptr, 0},
};

std::optional<int> code_page_named(const std::string& name) {
  for (const int code_page : kCodePages) {
    if (name == std::to_string(code_page)) return code_page;
  }
  return std::nullopt;
}

// Takes one option and its value into `options`; false, with what is
// wrong, when it cannot.
bool take(int option, const char* value, Options& options, OptionError& error) {
  switch (option) {
    case 'h':
      options.help = true;
      return true;
    case 'V':
      options.version = true;
      return true;
    case 'y':
      options.assume_yes = true;
      return true;
    case 'v':
      options.verbose = true;
      return true;
    case 'm':
      options.merge = true;
      return true;
    case 'n':
      options.dry_run = true;
      return true;
    case 'c':
      options.code_page = code_page_named(value);
      if (!options.code_page) error = {OptionError::Kind::code_page, value};
      return options.code_page.has_value();
    case 'f':
      options.format = wordlist::format_named(value);
      if (!options.format) error = {OptionError::Kind::format, value};
      return options.format.has_value();
    case 'l':
      options.list = value;
      return !options.list->empty();
    case kLanguage:
      options.language = value;
      if (!wordlist::is_language_tag(value)) error = {OptionError::Kind::language, value};
      return wordlist::is_language_tag(value);
    case kSalvage:
      options.salvage = true;
      return true;
    case kFormats:
      options.formats = true;
      return true;
    case kIdentify:
      options.identify = value;
      return !options.identify->empty();
    case kReport:
      options.report = value;
      return !options.report->empty();
    default:
      return false;
  }
}

}  // namespace

ParsedOptions parse_options(const std::vector<std::string>& arguments) {
  // "/?", the way Windows programs are asked for help, as the first
  // argument is --help; anywhere else it is an option letter or a path, as
  // before. Taken on every host, since it could only ever have been an
  // invalid option letter.
  if (arguments.size() > 1 && arguments[1] == "/?") {
    Options help;
    help.help = true;
    ParsedOptions parsed;
    parsed.options = help;
    return parsed;
  }
  // getopt_long wants writable C strings; it neither keeps nor frees them.
  std::vector<std::string> strings = arguments;
  std::vector<char*> argv;
  for (auto& argument : strings) argv.push_back(argument.data());
  argv.push_back(nullptr);

  ParsedOptions parsed;
  Options options;
  opterr = 0;  // an unknown option is reported in the program's own words
  optind = 0;  // start afresh, whatever an earlier call left
  const int argc = static_cast<int>(strings.size());
  for (int option;
       (option = getopt_long(argc, argv.data(), kShortOptions, kLongOptions, nullptr)) != -1;) {
    if (!take(option, optarg, options, parsed.error)) return parsed;
  }
  options.operands.assign(strings.begin() + optind, strings.end());
  parsed.options = std::move(options);
  return parsed;
}

}  // namespace viruvu::driver
