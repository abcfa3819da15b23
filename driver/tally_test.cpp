#include "driver/tally.h"

#include <gtest/gtest.h>

#include "testing/scripted_console.h"

namespace viruvu::driver {
namespace {

using wordlist::Loss;
using wordlist::LossKind;
using wordlist::Rule;

// The losses of one run, as its readers and writers give them: a word
// left out is counted once, a word that arrives changed or once of two is
// not; a split counts where the dictionary's bytes were split, and a dot
// command, left out of a merge or written, is a word a plain import would
// not read back. Each loss goes on to the messages, with whether it left
// its word out, as the report shows.
TEST(Tally, CountsWhatTheLossesOfARunComeTo) {
  const Loss losses[] = {
      {.kind = LossKind::not_in_code_page, .word = "\xE2\x82\xAC", .detail = "850"},
      {.kind = LossKind::refused, .word = "a/b", .rule = {Rule::hunspell_forbids}},
      {.kind = LossKind::changed, .word = std::string(30, 'x'), .cut = true},
      {.kind = LossKind::repeated, .word = "apple"},
      {.kind = LossKind::split, .word = "two words", .dictionary_bytes = true},
      {.kind = LossKind::split, .word = "three more words"},
      {.kind = LossKind::refused,
       .word = "..LAYOUT",
       .dictionary_bytes = true,
       .rule = {Rule::dot_command}},
      {.kind = LossKind::unread_ahead, .word = "..END", .rule = {Rule::dot_command_ahead}},
  };
  testing::ScriptedConsole console("");
  Messages say(console);
  Report report;
  say.report_to(&report);
  Tally tally(say);
  EXPECT_EQ(tally.left_out(), 0);
  for (const Loss& loss : losses) tally.lost(loss);
  EXPECT_EQ(tally.left_out(), 3);
  EXPECT_EQ(tally.split(), 1);
  EXPECT_EQ(tally.unread_ahead(), 2);
  std::vector<std::string> words;
  std::vector<bool> left_out;
  for (const Report::Loss& loss : report.losses) {
    words.push_back(loss.word);
    left_out.push_back(loss.left_out);
  }
  EXPECT_EQ(words,
            (std::vector<std::string>{"\xE2\x82\xAC", "a/b", std::string(30, 'x'), "apple",
                                      "two words", "three more words", "..LAYOUT", "..END"}));
  EXPECT_EQ(left_out, (std::vector<bool>{true, true, false, false, false, false, true, false}));
}

}  // namespace
}  // namespace viruvu::driver
