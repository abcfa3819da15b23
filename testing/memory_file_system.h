#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/file_system.h"

namespace viruvu::testing {

// A file system held in memory, for fuzzing runs at full speed. Paths are
// taken as they are given; directories and permissions are not modelled.
class MemoryFileSystem final : public platform::FileSystem {
 public:
  std::unique_ptr<platform::File> open(const std::string& path, platform::OpenMode mode) override;
  std::optional<std::string> create_unique(const std::string& prefix) override;
  bool replace(const std::string& from, const std::string& to) override;
  bool remove(const std::string& path) override;

  // The files by path; tests put files in and read them back here.
  std::map<std::string, std::shared_ptr<std::string>> files;

 private:
  int next_unique_ = 0;
};

}  // namespace viruvu::testing
