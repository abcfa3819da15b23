#include "dictionary/record_io.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "dictionary/create_dictionary.h"
#include "dictionary/insert_word.h"
#include "dictionary/rebuild_index.h"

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

// A routine's first record failing either way: each routine tells a failed
// positioning from a short transfer by a code of its own, where it has two.
TEST(RecordIo, EachRoutineNamesHowItsFirstRecordFailed) {
  struct Case {
    const char* routine;
    std::function<std::int16_t(DictionaryState&)> call;
    std::int16_t unpositioned;
    std::int16_t cut_short;
  };
  const Case cases[] = {
      {"create_dictionary", [](DictionaryState& state) { return create_dictionary(state); }, -3,
       -3},
      {"insert_word", [](DictionaryState& state) { return insert_word(state, "pear"); }, -14, -23},
      {"rebuild_index", [](DictionaryState& state) { return rebuild_index(state); }, -17, -25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.routine);
    FixedFile unpositioned({.positioned = false, .error = true});
    FixedFile cut_short({.bytes = 10});
    DictionaryState state{.entry_count = 3};
    state.file = &unpositioned;
    EXPECT_EQ(c.call(state), c.unpositioned);
    state.file = &cut_short;
    EXPECT_EQ(c.call(state), c.cut_short);
  }
}

}  // namespace
}  // namespace viruvu::dictionary
