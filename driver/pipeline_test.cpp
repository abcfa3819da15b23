#include "driver/pipeline.h"

#include <gtest/gtest.h>

#include "driver/tally.h"
#include "testing/bad_sector_file.h"
#include "testing/dictionary_model.h"
#include "testing/print_fault.h"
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
  Tally tally(say);
  dictionary::Salvage salvaged;
  salvaged.words = {"apple", "pear", "plum", "zebra"};
  salvaged.repeated = {"pear"};
  salvaged.doubtful = {after_marker(4, "pear"), after_marker(5, "zebra")};
  SalvagedSource words(std::move(salvaged), tally, say);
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

// Counting checks the whole image: a sound one gives its words, which are
// then found; one the system could not read whole gives the system's
// reason, and a damaged one its first fault, for a merge to refuse.
TEST(DictionarySource, CountsOnlyASoundDictionary) {
  const std::string sound = testing::model_dictionary({"apple", "fig", "pear"});
  DictionarySource words(dictionary::DictionaryImage{sound});
  int count = 0;
  EXPECT_TRUE(words.count(count).ok());
  EXPECT_EQ(count, 3);
  EXPECT_EQ(words.find("fig"), 2);
  EXPECT_EQ(words.find("plum"), 0);

  testing::BadSectorFile unreadable(sound, 600, 601);
  DictionarySource unread(dictionary::DictionaryImage::read(unreadable));
  EXPECT_EQ(unread.count(count),
            (dictionary::Status{.step = dictionary::Step::check, .reason = "Input/output error"}));

  std::string damaged = sound;
  damaged[512 + 22 + 1] = '\x01';
  DictionarySource broken(dictionary::DictionaryImage{damaged});
  const dictionary::Status status = broken.count(count);
  EXPECT_EQ(status.step, dictionary::Step::check);
  ASSERT_TRUE(status.fault);
  EXPECT_EQ(status.fault->kind, dictionary::FaultKind::not_a_word);
  EXPECT_EQ(status.fault->entry, 1);
}

}  // namespace
}  // namespace viruvu::driver
