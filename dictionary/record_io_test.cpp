#include "dictionary/record_io.h"

#include <gtest/gtest.h>

#include <array>

namespace viruvu::dictionary {
namespace {

// A file whose every transfer achieves what the test says.
class FixedFile final : public platform::File {
 public:
  explicit FixedFile(platform::Transfer result) : result_(result) {}
  platform::Transfer read_at(std::uint64_t, std::span<std::uint8_t>) override { return result_; }
  platform::Transfer write_at(std::uint64_t, std::span<const std::uint8_t>) override {
    return result_;
  }

 private:
  platform::Transfer result_;
};

TEST(RecordIo, OnlyAWholeRecordIsWhole) {
  struct Case {
    platform::Transfer transfer;
    RecordIo outcome;
  };
  const Case cases[] = {
      {{.bytes = 22}, RecordIo::whole},
      {{.bytes = 21}, RecordIo::short_transfer},  // cut short without an error: the end of a file
      {{.bytes = 0}, RecordIo::short_transfer},
      {{.bytes = 11, .error = true}, RecordIo::short_transfer},
      {{.positioned = false, .error = true}, RecordIo::unpositioned},
  };
  std::array<std::uint8_t, 22> record{};
  for (const auto& c : cases) {
    FixedFile file(c.transfer);
    EXPECT_EQ(read_record(file, 512, record), c.outcome) << c.transfer.bytes;
    EXPECT_EQ(write_record(file, 512, record), c.outcome) << c.transfer.bytes;
  }
}

TEST(RecordIo, EachOutcomeHasTheRoutinesCode) {
  EXPECT_EQ(status_of(RecordIo::whole, -14, -23), 0);
  EXPECT_EQ(status_of(RecordIo::unpositioned, -14, -23), -14);
  EXPECT_EQ(status_of(RecordIo::short_transfer, -14, -23), -23);
}

}  // namespace
}  // namespace viruvu::dictionary
