#include "driver/messages.h"

#include <gtest/gtest.h>

#include <regex>

#include "driver/options.h"
#include "testing/scripted_console.h"
#include "wordlist/formats.h"

namespace viruvu::driver {
namespace {

// The lines of --help's entry for `option`: its own line and those that go
// on below it, up to the next option.
std::string entry_of(const std::string& help, const std::string& option) {
  const auto start = help.find("  " + option);
  const auto end = help.find("\n  -", start + 1);
  return help.substr(start, end - start);
}

std::string help_text() {
  testing::ScriptedConsole console("");
  Messages(console).help();
  return console.output();
}

// --help names the code pages --codepage takes and the formats --format
// takes, every one and no other, so that the help (and the completion,
// which its own test checks against the help) lists what the options take.
TEST(Help, NamesEveryCodePageAndFormatTheOptionsTake) {
  const std::string help = help_text();
  const std::string pages = entry_of(help, "-c, --codepage");
  std::vector<int> listed;
  const std::regex number("[0-9]{3}");
  for (auto it = std::sregex_iterator(pages.begin(), pages.end(), number);
       it != std::sregex_iterator(); ++it) {
    listed.push_back(std::stoi(it->str()));
  }
  EXPECT_EQ(listed, std::vector<int>(std::begin(kCodePages), std::end(kCodePages)));

  const std::string formats = entry_of(help, "-f, --format");
  for (const auto& [format, name] : wordlist::kFormats) {
    EXPECT_TRUE(std::regex_search(formats, std::regex("[ :(]" + std::string(name) + "[ ,;]")))
        << name << " is not in " << formats;
  }
}

}  // namespace
}  // namespace viruvu::driver
