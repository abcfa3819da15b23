#include "dictionary/doubts.h"

#include <gtest/gtest.h>

#include "testing/print_fault.h"

namespace viruvu::dictionary {
namespace {

IndexKey key(const char (&bytes)[5]) {
  return {static_cast<std::uint8_t>(bytes[0]), static_cast<std::uint8_t>(bytes[1]),
          static_cast<std::uint8_t>(bytes[2]), static_cast<std::uint8_t>(bytes[3])};
}

// A header's keys for blocks that begin with "aaaa", "bbbb" and "cccc", the
// rest absent.
std::array<IndexKey, DICT_MAX_BLOCKS> three_blocks() {
  std::array<IndexKey, DICT_MAX_BLOCKS> keys;
  keys.fill(kAbsentBlockKey);
  keys[0] = {2, 2, 2, 2};
  keys[1] = key("bbbb");
  keys[2] = key("cccc");
  return keys;
}

Fault doubt(FaultKind kind, int n, std::string word) {
  return {.kind = kind,
          .block = n / 23,
          .entry = n,
          .last_entry = n,
          .offset = 512 + 22u * static_cast<unsigned>(n),
          .word = std::move(word)};
}

Fault with(Fault fault, const std::function<void(Fault&)>& change) {
  change(fault);
  return fault;
}

TEST(Doubts, EachWordTheDamageMayHaveMadeIsDoubtedForTheFirstReasonThatHolds) {
  const std::string fe(1, '\xFE');
  const std::string fd(1, '\xFD');
  const std::string ff(1, '\xFF');
  struct Case {
    std::string name;
    PlacedWords words;
    Landmarks landmarks;
    std::vector<std::optional<Fault>> doubts;
  };
  const Landmarks unmarked{};
  const Landmarks marked{.high_markers = {3}};
  const Landmarks keyed{.keys = three_blocks(),
                        .block_starts = {IndexKey{2, 2, 2, 2}, key("cccc"), key("bbbb")}};
  const Case cases[] = {
      {"sound words in order", {{1, "a"}, {2, "b"}}, unmarked, {std::nullopt, std::nullopt}},
      // A code page's letters of 0xFD-0xFF, three in a row at most, are no
      // doubt; four are, in any mix.
      {"bytes of 0xFD-0xFF in a row",
       {{1, "a" + fd + fe + ff}, {2, "b" + fe + fe + ff + fd}, {3, "c" + fe + "x" + fe + fe}},
       unmarked,
       {std::nullopt,
        with(doubt(FaultKind::fill_run, 2, "b" + fe + fe + ff + fd),
             [](Fault& f) { f.length = 4; }),
        std::nullopt}},
      {"after the high marker",
       {{2, "a"}, {4, "b"}, {5, "c" + fe + fe + fe + fe}},
       marked,
       {std::nullopt,
        with(doubt(FaultKind::after_high_marker, 4, "b"), [](Fault& f) { f.other_entry = 3; }),
        with(doubt(FaultKind::fill_run, 5, "c" + fe + fe + fe + fe),
             [](Fault& f) { f.length = 4; })}},
      // Blocks 1 and 2 begin as each other's keys say: where the keys place
      // them, their words are in order.
      {"in swapped blocks",
       {{1, "a"}, {23, "cccc"}, {24, "cz"}, {46, "bbbb"}, {47, "bz"}},
       keyed,
       {std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt}},
      // The block first in the file belongs second, and the second first.
      {"in blocks swapped with the first, out of order where the keys place them",
       {{0, "bbbb"}, {1, "bz"}, {24, "a"}, {25, "zz"}},
       Landmarks{.keys = three_blocks(), .block_starts = {key("bbbb"), IndexKey{2, 2, 2, 2}}},
       {std::nullopt, std::nullopt, std::nullopt,
        with(doubt(FaultKind::moved_block, 25, "zz"), [](Fault& f) { f.key = 0; })}},
      // A word out of order where the keys place its block, moved there.
      {"in swapped blocks, out of order where the keys place them",
       {{1, "a"}, {23, "cccc"}, {24, "cz"}, {46, "bbbb"}, {47, "zz"}},
       keyed,
       {std::nullopt, std::nullopt, std::nullopt, std::nullopt,
        with(doubt(FaultKind::moved_block, 47, "zz"), [](Fault& f) { f.key = 1; })}},
      // Block 0 copied after itself: the blocks moved on by one are in
      // order where the keys place them, and no doubt, up to the high
      // marker of the last.
      {"in blocks moved on",
       {{1, "a"}, {24, "a"}, {46, "bbbb"}, {47, "bz"}, {69, "cccc"}, {71, "d"}},
       Landmarks{
           .high_markers = {70},
           .keys = three_blocks(),
           .block_starts = {IndexKey{2, 2, 2, 2}, IndexKey{2, 2, 2, 2}, key("bbbb"), key("cccc")}},
       {std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
        with(doubt(FaultKind::after_high_marker, 71, "d"), [](Fault& f) { f.other_entry = 70; })}},
      // A block the header knows none for stays after those it knows.
      {"in a block that does not exist",
       {{1, "a"}, {23, "bbbb"}, {46, "cccc"}, {69, "aa"}, {70, "z"}},
       Landmarks{.keys = three_blocks(),
                 .block_starts = {IndexKey{2, 2, 2, 2}, key("bbbb"), key("cccc"), key("aa\0\0")}},
       {std::nullopt, std::nullopt, std::nullopt, doubt(FaultKind::in_absent_block, 69, "aa"),
        std::nullopt}},
      // Block 1 begins as no key says: its first word only is doubted.
      {"unlike every key",
       {{1, "a"}, {23, "bbbx"}, {24, "bz"}},
       Landmarks{.keys = three_blocks(), .block_starts = {IndexKey{2, 2, 2, 2}, key("bbbx")}},
       {std::nullopt,
        with(doubt(FaultKind::unlike_key, 23, "bbbx"),
             [](Fault& f) {
               f.key = 1;
               f.found = 0x62626262;
             }),
        std::nullopt}},
      // A word in entry 0, where the low marker belongs, as no key says.
      {"a word where the low marker belongs",
       {{0, "aaab"}, {1, "b"}},
       Landmarks{.keys = three_blocks(), .block_starts = {key("aaab")}},
       {with(doubt(FaultKind::unlike_key, 0, "aaab"),
             [](Fault& f) {
               f.key = 0;
               f.found = 0x02020202;
             }),
        std::nullopt}},
      {"after a high marker in entry 0",
       {{1, "a"}},
       Landmarks{.high_markers = {0}},
       {with(doubt(FaultKind::after_high_marker, 1, "a"), [](Fault& f) { f.other_entry = 0; })}},
      // Nor is a header trusted whose bytes 508 and 509 are not the format's.
      {"keys not known",
       {{1, "a"}, {23, "bbbx"}, {24, "bz"}},
       Landmarks{.block_starts = {IndexKey{2, 2, 2, 2}, key("bbbx")}},
       {std::nullopt, std::nullopt, std::nullopt}},
      // A block whose first entry is empty is no block moved.
      {"a block of empty entries after the words",
       {{1, "a"}, {47, "z"}},
       Landmarks{.keys = three_blocks(),
                 .block_starts = {IndexKey{2, 2, 2, 2}, key("bbbb"), kAbsentBlockKey}},
       {std::nullopt, std::nullopt}},
      // The words doubted for their place take no part in the order.
      {"out of order among the rest",
       {{1, "a"}, {2, "z"}, {3, "b"}, {4, "c"}, {5, "a" + fe + fe + fe + fe}},
       unmarked,
       {std::nullopt,
        with(doubt(FaultKind::out_of_order, 2, "z"),
             [](Fault& f) {
               f.last_word = "z";
               f.other = "b";
               f.other_entry = 3;
               f.sorts_after = true;
             }),
        std::nullopt, std::nullopt,
        with(doubt(FaultKind::fill_run, 5, "a" + fe + fe + fe + fe),
             [](Fault& f) { f.length = 4; })}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(doubts(c.words, c.landmarks), c.doubts);
  }
}

}  // namespace
}  // namespace viruvu::dictionary
