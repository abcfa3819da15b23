#pragma once

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "testing/program_output.h"
#include "testing/temp_dir.h"

namespace viruvu::testing {

inline std::span<const std::uint8_t> bytes_of(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The host's file system and a temporary directory to try it in.
class HostFileSystemTest : public ::testing::Test {
 protected:
  // A file of the directory, in the program's own form: directory,
  // backslash, name.
  std::string in_dir(const std::string& name) const { return shown_path(dir.path(), name); }

  // Writes `text` into a replacement of `path` and commits it.
  bool replace_with(const std::string& path, std::string_view text) {
    auto replacement = fs.create_replacement(path);
    if (!replacement) return false;
    replacement->file().write_at(0, bytes_of(text));
    return replacement->commit();
  }

  // The one other file of the directory besides `name`: the temporary file
  // of a replacement under way.
  std::string temporary_beside(const std::string& name) const {
    const auto names = dir.file_names();
    EXPECT_EQ(names.size(), 2u);
    for (const auto& entry : names) {
      if (entry != name) return entry;
    }
    return {};
  }

  platform::FileSystem& fs = platform::host_file_system();
  TempDir dir;
};

}  // namespace viruvu::testing
