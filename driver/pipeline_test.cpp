#include "driver/pipeline.h"

#include <gtest/gtest.h>

#include "testing/scripted_console.h"

namespace viruvu::driver {
namespace {

// A word after the high marker of entry 3.
dictionary::Fault after_marker(int n, std::string word) {
  return {.kind = dictionary::FaultKind::after_high_marker,
          .block = 0,
          .entry = n,
          .last_entry = n,
          .offset = 512 + 22u * static_cast<unsigned>(n),
          .word = std::move(word),
          .other_entry = 3};
}

// Each word a salvage doubts is named as it is listed, after the line that
// names it repeated, and the last word too.
TEST(SalvagedSource, NamesEachDoubtfulWordAsItIsListed) {
  testing::ScriptedConsole console("");
  Messages say(console);
  say.name_losses(nullptr);
  dictionary::Salvage salvaged;
  salvaged.words = {"apple", "pear", "plum", "zebra"};
  salvaged.repeated = {"pear"};
  salvaged.doubtful = {after_marker(4, "pear"), after_marker(5, "zebra")};
  SalvagedSource words(std::move(salvaged), say);
  std::vector<std::string> listed;
  while (const auto word = words.next()) {
    listed.push_back(word->text);
    console.print("listed " + word->text + "\n");
  }
  EXPECT_EQ(listed, (std::vector<std::string>{"apple", "pear", "plum", "zebra"}));
  EXPECT_EQ(words.doubtful(), 2);
  EXPECT_EQ(console.output(),
            "listed apple\n"
            "Repeated, kept once: pear\n"
            "Doubtful, kept: pear (block 0, entry 4, offset 600: it stands after the high marker "
            "of entry 3)\n"
            "listed pear\n"
            "listed plum\n"
            "Doubtful, kept: zebra (block 0, entry 5, offset 622: it stands after the high marker "
            "of entry 3)\n"
            "listed zebra\n");
}

}  // namespace
}  // namespace viruvu::driver
