#include "testing/memory_file_system.h"

#include <algorithm>

namespace viruvu::testing {
namespace {

class MemoryFile final : public platform::File {
 public:
  MemoryFile(std::shared_ptr<std::string> bytes, bool writable)
      : bytes_(std::move(bytes)), writable_(writable) {}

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

  bool sync() override { return true; }
  bool close() override { return true; }

 private:
  std::shared_ptr<std::string> bytes_;
  bool writable_;
};

}  // namespace

std::unique_ptr<platform::File> MemoryFileSystem::open(const std::string& path,
                                                       platform::OpenMode mode) {
  auto found = files.find(path);
  if (mode == platform::OpenMode::create_truncate) {
    auto bytes = std::make_shared<std::string>();
    files[path] = bytes;
    return std::make_unique<MemoryFile>(bytes, true);
  }
  if (found == files.end()) return nullptr;
  return std::make_unique<MemoryFile>(found->second, mode == platform::OpenMode::update);
}

std::optional<std::string> MemoryFileSystem::create_unique(const std::string& prefix) {
  std::string path;
  do {
    path = prefix + std::to_string(next_unique_++);
  } while (files.contains(path));
  files[path] = std::make_shared<std::string>();
  return path;
}

bool MemoryFileSystem::replace(const std::string& from, const std::string& to) {
  auto found = files.find(from);
  if (found == files.end()) return false;
  files[to] = found->second;
  files.erase(from);
  return true;
}

bool MemoryFileSystem::remove(const std::string& path) { return files.erase(path) == 1; }

}  // namespace viruvu::testing
