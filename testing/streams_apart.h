#pragma once

#include "platform/file_system.h"

namespace viruvu::testing {

// Test double: the files of one file system and the standard streams of
// another (a MemoryFileSystem's strings), so that a run in the test's own
// process reads and writes real files and lists on its standard streams.
// Both must outlive it.
class StreamsApart final : public platform::FileSystem {
 public:
  StreamsApart(platform::FileSystem& files, platform::FileSystem& streams)
      : files_(files), streams_(streams) {}

  std::unique_ptr<platform::File> open(const std::string& path, platform::OpenMode mode) override {
    return from(files_).open(path, mode);
  }
  std::unique_ptr<platform::Replacement> create_replacement(const std::string& path) override {
    return from(files_).create_replacement(path);
  }
  std::unique_ptr<platform::Replacement> create_replacement_of(const std::string& path,
                                                               platform::File& opened) override {
    return from(files_).create_replacement_of(path, opened);
  }
  platform::LockAttempt lock(const std::string& path, std::chrono::milliseconds wait) override {
    return from(files_).lock(path, wait);
  }
  platform::LockAttempt lock_read(const std::string& path, std::chrono::milliseconds wait,
                                  std::unique_ptr<platform::File>& file) override {
    return from(files_).lock_read(path, wait, file);
  }
  std::optional<platform::FileIdentity> identify(const std::string& path) override {
    return from(files_).identify(path);
  }
  std::vector<std::string> names_in(const std::string& directory) override {
    return files_.names_in(directory);
  }
  std::unique_ptr<platform::File> read_standard_input() override {
    return from(streams_).read_standard_input();
  }
  std::unique_ptr<platform::Replacement> create_standard_output() override {
    return from(streams_).create_standard_output();
  }
  bool is_standard_stream(const std::string& path, platform::StandardStream stream) override {
    return streams_.is_standard_stream(path, stream);
  }
  platform::Failure failure() const override { return last_->failure(); }

 private:
  // `file_system`, which failure() then asks.
  platform::FileSystem& from(platform::FileSystem& file_system) {
    last_ = &file_system;
    return file_system;
  }

  platform::FileSystem& files_;
  platform::FileSystem& streams_;
  const platform::FileSystem* last_ = &files_;
};

}  // namespace viruvu::testing
