#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/file_system.h"

namespace viruvu::testing {

// Test double: passes everything to a real file system and counts, for
// each path, how often a file was opened there (by open(), by a lock that
// opened it itself, and standard input's copy as "-"), how many bytes were
// read from those openings, and how often a file there was replaced but
// through the run's opening of it.
class CountingFileSystem final : public platform::FileSystem {
 public:
  explicit CountingFileSystem(platform::FileSystem& real) : real_(real) {}

  std::unique_ptr<platform::File> open(const std::string& path, platform::OpenMode mode) override;
  // The replacement of a file that is there, but through the run's opening
  // of it (create_replacement_of()), opens it for what the new one keeps.
  std::unique_ptr<platform::Replacement> create_replacement(const std::string& path) override {
    if (real_.identify(path)) ++replaced_by_name[path];
    return real_.create_replacement(path);
  }
  std::unique_ptr<platform::Replacement> create_replacement_of(const std::string& path,
                                                               platform::File& opened) override;
  platform::LockAttempt lock(const std::string& path, std::chrono::milliseconds wait) override {
    return real_.lock(path, wait);
  }
  platform::LockAttempt lock_read(const std::string& path, std::chrono::milliseconds wait,
                                  std::unique_ptr<platform::File>& file) override;
  std::optional<platform::FileIdentity> identify(const std::string& path) override {
    return real_.identify(path);
  }
  std::vector<std::string> names_in(const std::string& directory) override {
    return real_.names_in(directory);
  }
  std::unique_ptr<platform::File> read_standard_input() override;
  std::unique_ptr<platform::Replacement> create_standard_output() override {
    return real_.create_standard_output();
  }
  bool is_standard_stream(const std::string& path, platform::StandardStream stream) override {
    return real_.is_standard_stream(path, stream);
  }
  platform::Failure failure() const override { return real_.failure(); }

  // By path, since the counts were last cleared.
  std::map<std::string, int> opens;
  std::map<std::string, std::uint64_t> bytes_read;
  std::map<std::string, int> replaced_by_name;

 private:
  std::unique_ptr<platform::File> counted(std::unique_ptr<platform::File> file,
                                          const std::string& path);

  platform::FileSystem& real_;
};

}  // namespace viruvu::testing
