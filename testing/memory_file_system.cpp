#include "testing/memory_file_system.h"

#include <algorithm>
#include <functional>

namespace viruvu::testing {
namespace {

class MemoryFile final : public platform::File {
 public:
  MemoryFile(std::shared_ptr<std::string> bytes, bool writable,
             std::optional<std::uint64_t> length = std::nullopt)
      : bytes_(std::move(bytes)), writable_(writable), length_(length) {}

  platform::Transfer read_at(std::uint64_t offset, std::span<std::uint8_t> buffer) override {
    if (offset >= bytes_->size()) return {};
    const std::size_t moved = std::min<std::size_t>(buffer.size(), bytes_->size() - offset);
    std::copy_n(bytes_->begin() + static_cast<std::ptrdiff_t>(offset), moved, buffer.begin());
    return {.bytes = moved};
  }

  platform::Transfer write_at(std::uint64_t offset, std::span<const std::uint8_t> data) override {
    if (!writable_) return {.error = true};
    if (bytes_->size() < offset + data.size()) bytes_->resize(offset + data.size(), '\0');
    std::copy(data.begin(), data.end(), bytes_->begin() + static_cast<std::ptrdiff_t>(offset));
    return {.bytes = data.size()};
  }

  std::optional<std::uint64_t> length_when_opened() const override { return length_; }

 private:
  std::shared_ptr<std::string> bytes_;
  bool writable_;
  std::optional<std::uint64_t> length_;
};

// Collects the new file apart and hands its bytes over on commit.
class MemoryReplacement final : public platform::Replacement {
 public:
  using Put = std::function<void(std::shared_ptr<std::string>)>;
  explicit MemoryReplacement(Put put) : put_(std::move(put)) {}

  platform::File& file() override { return file_; }
  bool commit() override {
    put_(bytes_);
    return true;
  }
  platform::Failure failure() const override { return {}; }

 private:
  Put put_;
  std::shared_ptr<std::string> bytes_ = std::make_shared<std::string>();
  MemoryFile file_{bytes_, true};
};

// A lock on one path, held until it goes.
class MemoryLock final : public platform::FileLock {
 public:
  MemoryLock(std::set<std::string>& locked, std::string path)
      : locked_(locked), path_(std::move(path)) {
    locked_.insert(path_);
  }
  ~MemoryLock() override { locked_.erase(path_); }

 private:
  std::set<std::string>& locked_;
  std::string path_;
};

}  // namespace

std::unique_ptr<platform::File> MemoryFileSystem::open(const std::string& path,
                                                       platform::OpenMode mode) {
  const auto found = files.find(path);
  if (found == files.end()) return nullptr;
  return std::make_unique<MemoryFile>(found->second, mode == platform::OpenMode::update,
                                      found->second->size());
}

std::unique_ptr<platform::Replacement> MemoryFileSystem::create_replacement(
    const std::string& path) {
  return std::make_unique<MemoryReplacement>(
      [this, path](std::shared_ptr<std::string> bytes) { files[path] = std::move(bytes); });
}

platform::LockAttempt MemoryFileSystem::lock(const std::string& path,
                                             std::chrono::milliseconds /*wait*/) {
  if (locked.contains(path)) return {.held_elsewhere = true};
  return {.lock = std::make_unique<MemoryLock>(locked, path)};
}

std::optional<platform::FileIdentity> MemoryFileSystem::identify(const std::string& path) {
  const auto found = files.find(path);
  if (found == files.end()) return std::nullopt;
  return platform::FileIdentity{.file = reinterpret_cast<std::uintptr_t>(found->second.get())};
}

std::vector<std::string> MemoryFileSystem::names_in(const std::string& directory) {
  std::vector<std::string> names;
  const std::string prefix = directory + "\\";
  for (const auto& [path, bytes] : files) {
    if (path.starts_with(prefix)) names.push_back(path.substr(prefix.size()));
  }
  return names;
}

std::unique_ptr<platform::File> MemoryFileSystem::read_standard_input() {
  return std::make_unique<MemoryFile>(std::make_shared<std::string>(standard_input), false);
}

std::unique_ptr<platform::Replacement> MemoryFileSystem::create_standard_output() {
  return std::make_unique<MemoryReplacement>(
      [this](std::shared_ptr<std::string> bytes) { standard_output += *bytes; });
}

}  // namespace viruvu::testing
