#include "dictionary/create_dictionary.h"

#include "testing/dictionary_fixture.h"
#include "testing/dictionary_model.h"

namespace viruvu::dictionary {
namespace {

using testing::Operation;

using CreateDictionaryTest = testing::DictionaryFixture;

// The empty dictionary, byte by byte from the file format.
std::string empty_dictionary() {
  std::string header(512, '\xFE');
  header.replace(0, 4, 4, '\x02');
  header.replace(508, 4, std::string("\x00\x16\x00\x02", 4));
  std::string block;
  block += std::string(21, '\x02') + '\0';
  block += std::string(21, '\xFD') + '\0';
  for (int slot = 2; slot < 23; ++slot) block += std::string(21, '\xFE') + '\0';
  return header + block;
}

// Whatever the state's images held before: every byte of the header and
// of block 0 is the routine's own (byte 508 too, which no reader of a
// sound dictionary looks at, but the check and the salvage do).
TEST_F(CreateDictionaryTest, WritesTheEmptyDictionary) {
  for (const std::uint8_t before : {0x00, 0xAA}) {
    SCOPED_TRACE(static_cast<int>(before));
    open_file("", 99);
    state.header.fill(before);
    state.block.fill(before);
    EXPECT_EQ(create_dictionary(state), 0);
    EXPECT_EQ(state.entry_count, 2);
    EXPECT_EQ(contents().size(), 1018u);
    EXPECT_EQ(contents(), empty_dictionary());
    EXPECT_EQ(contents(), testing::model_dictionary({}));
  }
}

TEST_F(CreateDictionaryTest, ReportsEachPointOfFailure) {
  struct Case {
    Operation operation;
    int nth;
    std::int16_t status;
  };
  const Case cases[] = {
      {Operation::position, 1, -3},
      {Operation::write, 1, -3},
      {Operation::position, 2, -4},
      {Operation::write, 2, -4},
  };
  for (const auto& c : cases) {
    open_file("", 0);
    fail(c.operation, c.nth);
    EXPECT_EQ(create_dictionary(state), c.status)
        << testing::operation_name(c.operation) << " " << c.nth;
    EXPECT_TRUE(file_system.fault_hit());
  }
}

}  // namespace
}  // namespace viruvu::dictionary
