#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/file_system.h"

namespace viruvu::testing {

// A file system held in memory, for fuzzing runs at full speed. Paths are
// taken as they are given, a directory being what comes before a path's
// last backslash; links and permissions are not modelled. Its standard
// streams are strings too.
class MemoryFileSystem final : public platform::FileSystem {
 public:
  std::unique_ptr<platform::File> open(const std::string& path, platform::OpenMode mode) override;
  std::unique_ptr<platform::Replacement> create_replacement(const std::string& path) override;
  // One lock a path; a second attempt finds it held until the first goes,
  // at once: nothing else could let go meanwhile.
  platform::LockAttempt lock(const std::string& path, std::chrono::milliseconds wait) override;
  std::optional<platform::FileIdentity> identify(const std::string& path) override;
  std::vector<std::string> names_in(const std::string& directory) override;
  // A copy of `standard_input`.
  std::unique_ptr<platform::File> read_standard_input() override;
  // Adds the new file's bytes to `standard_output` when committed.
  std::unique_ptr<platform::Replacement> create_standard_output() override;
  platform::Failure failure() const override { return "no such file"; }

  // The files by path; tests put files in and read them back here.
  std::map<std::string, std::shared_ptr<std::string>> files;
  // The paths locked now.
  std::set<std::string> locked;
  // What standard input holds, and what reached standard output.
  std::string standard_input;
  std::string standard_output;
};

}  // namespace viruvu::testing
