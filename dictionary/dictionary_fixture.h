#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "dictionary/dictionary_state.h"
#include "platform/faulty_file_system.h"
#include "testing/temp_dir.h"

namespace viruvu::dictionary {

// A dictionary file in a temporary directory, reached through a file system
// that can be told to fail one chosen operation.
class DictionaryFixture : public ::testing::Test {
 protected:
  DictionaryFixture() { state.entry_size = DICT_ENTRY_SIZE; }

  // Writes `bytes` as the dictionary file and opens it for update, with the
  // entry count a caller of the routines would hold.
  void open_file(const std::string& bytes, int entry_count) {
    testing::write_file(path, bytes);
    state.file = file_system.open(path, platform::OpenMode::update);
    ASSERT_NE(state.file, nullptr);
    state.entry_count = static_cast<std::int16_t>(entry_count);
  }

  // From now on, fail the nth operation of this kind.
  void fail(platform::Operation operation, int nth) {
    file_system.set_fault(platform::Fault{operation, nth});
  }

  std::string contents() const { return testing::read_file(path); }

  testing::TempDir dir;
  std::string path = dir.file("QN.D02");
  platform::FaultyFileSystem file_system{platform::host_file_system()};
  DictionaryState state{file_system};
};

}  // namespace viruvu::dictionary
