#include "platform/whole_write.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace viruvu::platform {
namespace {

// A file that takes at most `room` bytes a transfer, and fails once
// `capacity` bytes are in, as a full disk does.
struct NarrowFile {
  std::size_t room;
  std::size_t capacity;
  std::vector<std::uint64_t> offsets = {};

  Transfer write_once(std::uint64_t offset, std::span<const std::uint8_t> data) {
    offsets.push_back(offset);
    if (offset >= capacity) return Transfer{.error = true};
    return Transfer{.bytes = std::min({data.size(), room, capacity - offset})};
  }
};

Transfer write_ten_bytes(NarrowFile& file) {
  const std::vector<std::uint8_t> data(10, 'x');
  return whole_write(100, data, [&](std::uint64_t at, std::span<const std::uint8_t> rest) {
    return file.write_once(at - 100, rest);
  });
}

TEST(WholeWriteTest, ShortTransfersAreCarriedOnUntilAllIsWritten) {
  NarrowFile file{.room = 4, .capacity = 1000};
  const Transfer written = write_ten_bytes(file);
  EXPECT_EQ(written.bytes, 10u);
  EXPECT_FALSE(written.error);
  EXPECT_EQ(file.offsets, (std::vector<std::uint64_t>{0, 4, 8}));
}

TEST(WholeWriteTest, TheFailureThatStopsItIsReportedWithWhatWasWritten) {
  NarrowFile file{.room = 4, .capacity = 6};
  const Transfer written = write_ten_bytes(file);
  EXPECT_EQ(written.bytes, 6u);
  EXPECT_TRUE(written.error);
  EXPECT_EQ(file.offsets, (std::vector<std::uint64_t>{0, 4, 6}));
}

}  // namespace
}  // namespace viruvu::platform
