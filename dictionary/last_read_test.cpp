#include "dictionary/last_read.h"

#include <gtest/gtest.h>

#include <array>

namespace viruvu::dictionary {
namespace {

// A file of 10 bytes, 0 to 9, that counts its reads and fails the ones it
// is told to.
class CountingFile final : public platform::File {
 public:
  platform::Transfer read_at(std::uint64_t offset, std::span<std::uint8_t> buffer) override {
    ++reads;
    if (failing) return platform::Transfer{.error = true};
    std::size_t moved = 0;
    for (; moved < buffer.size() && offset + moved < 10; ++moved) {
      buffer[moved] = static_cast<std::uint8_t>(offset + moved);
    }
    return platform::Transfer{.bytes = moved};
  }
  platform::Transfer write_at(std::uint64_t, std::span<const std::uint8_t> data) override {
    return platform::Transfer{.bytes = data.size()};
  }

  int reads = 0;
  bool failing = false;
};

TEST(LastReadKeptTest, TheSameReadAgainIsGivenFromWhatWasKept) {
  CountingFile file;
  LastReadKept kept(file);
  std::array<std::uint8_t, 4> buffer{};
  EXPECT_EQ(kept.read_at(2, buffer).bytes, 4u);
  buffer = {};
  EXPECT_EQ(kept.read_at(2, buffer).bytes, 4u);
  EXPECT_EQ(buffer, (std::array<std::uint8_t, 4>{2, 3, 4, 5}));
  EXPECT_EQ(file.reads, 1);

  // Another place, or the end of the file, is read from the file.
  EXPECT_EQ(kept.read_at(8, buffer).bytes, 2u);
  EXPECT_EQ(kept.read_at(8, buffer).bytes, 2u);
  EXPECT_EQ((std::array<std::uint8_t, 2>{buffer[0], buffer[1]}),
            (std::array<std::uint8_t, 2>{8, 9}));
  EXPECT_EQ(file.reads, 2);
}

TEST(LastReadKeptTest, AFailedReadIsTriedAgain) {
  CountingFile file;
  LastReadKept kept(file);
  std::array<std::uint8_t, 4> buffer{};
  file.failing = true;
  EXPECT_TRUE(kept.read_at(0, buffer).error);
  file.failing = false;
  EXPECT_EQ(kept.read_at(0, buffer).bytes, 4u);
  EXPECT_EQ(file.reads, 2);
}

}  // namespace
}  // namespace viruvu::dictionary
