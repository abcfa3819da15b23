#include "platform/whole_write.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace viruvu::platform {
namespace {

// A file that takes at most `room` bytes a transfer, fails once `capacity`
// bytes are in, as a full disk does, and cannot be positioned at
// `positions` or beyond, as a file past its largest offset cannot.
struct NarrowFile {
  std::size_t room;
  std::size_t capacity;
  std::uint64_t positions = 1000;
  std::vector<std::uint64_t> offsets = {};

  Transfer write_once(std::uint64_t offset, std::span<const std::uint8_t> data) {
    offsets.push_back(offset);
    if (offset >= positions) return Transfer{.positioned = false, .error = true};
    if (offset >= capacity) return Transfer{.error = true};
    return Transfer{.bytes = std::min({data.size(), room, capacity - offset})};
  }
};

struct WriteCase {
  std::size_t capacity;
  std::uint64_t positions;               // the first offset it cannot take
  std::size_t written;                   // the bytes reported written
  bool error;                            // whether a failure is reported
  bool positioned;                       // whether the write was positioned
  std::vector<std::uint64_t> transfers;  // the offsets written at, from 100
};

TEST(WholeWriteTest, ShortTransfersAreCarriedOnUntilAllIsWrittenOrOneFails) {
  const WriteCase cases[] = {
      {.capacity = 1000,
       .positions = 1000,
       .written = 10,
       .error = false,
       .positioned = true,
       .transfers = {0, 4, 8}},
      {.capacity = 6,
       .positions = 1000,
       .written = 6,
       .error = true,
       .positioned = true,
       .transfers = {0, 4, 6}},
      // A write that cannot even begin is one that was not positioned (the
      // dictionary's routines give it a status of its own); one that stops
      // part-way was positioned, whatever stopped it.
      {.capacity = 1000,
       .positions = 0,
       .written = 0,
       .error = true,
       .positioned = false,
       .transfers = {0}},
      {.capacity = 1000,
       .positions = 4,
       .written = 4,
       .error = true,
       .positioned = true,
       .transfers = {0, 4}},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.capacity);
    NarrowFile file{.room = 4, .capacity = c.capacity, .positions = c.positions};
    const std::vector<std::uint8_t> data(10, 'x');
    const Transfer written =
        whole_write(100, data, [&](std::uint64_t at, std::span<const std::uint8_t> rest) {
          return file.write_once(at - 100, rest);
        });
    EXPECT_EQ(written.bytes, c.written);
    EXPECT_EQ(written.error, c.error);
    EXPECT_EQ(written.positioned, c.positioned);
    EXPECT_EQ(file.offsets, c.transfers);
  }
}

}  // namespace
}  // namespace viruvu::platform
