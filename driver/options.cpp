#include "driver/options.h"

#include <getopt.h>

namespace viruvu::driver {
namespace {

constexpr const char* kShortOptions = "+hVyc:";  // +: stop at the first operand
constexpr option kLongOptions[] = {
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {"yes", no_argument, nullptr, 'y'},
    {"codepage", required_argument, nullptr, 'c'},
    {nullptr, 0, nullptr, 0},
};

std::optional<int> code_page_named(const std::string& name) {
  if (name == "437") return 437;
  if (name == "850") return 850;
  return std::nullopt;
}

}  // namespace

std::optional<Options> parse_options(const std::vector<std::string>& arguments) {
  // getopt_long wants writable C strings; it neither keeps nor frees them.
  std::vector<std::string> strings = arguments;
  std::vector<char*> argv;
  for (auto& argument : strings) argv.push_back(argument.data());
  argv.push_back(nullptr);

  Options options;
  opterr = 0;  // an unknown option is reported in the program's own words
  optind = 0;  // start afresh, whatever an earlier call left
  const int argc = static_cast<int>(strings.size());
  for (int option;
       (option = getopt_long(argc, argv.data(), kShortOptions, kLongOptions, nullptr)) != -1;) {
    switch (option) {
      case 'h':
        options.help = true;
        break;
      case 'V':
        options.version = true;
        break;
      case 'y':
        options.assume_yes = true;
        break;
      case 'c':
        options.code_page = code_page_named(optarg);
        if (!options.code_page) return std::nullopt;
        break;
      default:
        return std::nullopt;
    }
  }
  options.operands.assign(strings.begin() + optind, strings.end());
  return options;
}

}  // namespace viruvu::driver
