#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dictionary/dictionary_state.h"
#include "testing/faulty_file_system.h"
#include "testing/temp_dir.h"

namespace viruvu::testing {

// A dictionary file in a temporary directory, reached through a file system
// that can be told to fail one chosen operation.
class DictionaryFixture : public ::testing::Test {
 protected:
  // Writes `bytes` as the dictionary file and opens it for update, with the
  // entry count a caller of the routines would hold.
  void open_file(const std::string& bytes, int entry_count) {
    file.reset();  // Windows lets no one rewrite a file while it is open for update
    write_file(path, bytes);
    file = file_system.open(path, platform::OpenMode::update);
    ASSERT_NE(file, nullptr);
    state.file = file.get();
    state.entry_count = static_cast<std::int16_t>(entry_count);
  }

  // From now on, fail the nth operation of this kind.
  void fail(Operation operation, int nth) { file_system.set_fault(Fault{operation, nth}); }

  std::string contents() const { return read_file(path); }

  TempDir dir;
  std::string path = dir.file("QN.D02");
  FaultyFileSystem file_system{platform::host_file_system()};
  std::unique_ptr<platform::File> file;
  dictionary::DictionaryState state;
};

}  // namespace viruvu::testing
