#include "platform/faulty_file_system.h"

namespace viruvu::platform {
namespace {

Transfer unpositioned() { return Transfer{.positioned = false, .error = true}; }

// A transfer cut short by an error after part of its bytes moved.
Transfer failed(Transfer partial) {
  partial.error = true;
  return partial;
}

class FaultyFile final : public File {
 public:
  FaultyFile(std::unique_ptr<File> real, FaultyFileSystem& file_system)
      : real_(std::move(real)), file_system_(file_system) {}

  Transfer read_at(std::uint64_t offset, std::span<std::uint8_t> buffer) override {
    if (file_system_.fails(Operation::position)) return unpositioned();
    if (file_system_.fails(Operation::read)) {
      return failed(real_->read_at(offset, buffer.first(buffer.size() / 2)));
    }
    return real_->read_at(offset, buffer);
  }

  Transfer write_at(std::uint64_t offset, std::span<const std::uint8_t> data) override {
    if (file_system_.fails(Operation::position)) return unpositioned();
    if (file_system_.fails(Operation::write)) {
      return failed(real_->write_at(offset, data.first(data.size() / 2)));
    }
    return real_->write_at(offset, data);
  }

  bool sync() override { return !file_system_.fails(Operation::sync) && real_->sync(); }

  bool close() override {
    const bool closed = real_->close();
    return !file_system_.fails(Operation::close) && closed;
  }

 private:
  std::unique_ptr<File> real_;
  FaultyFileSystem& file_system_;
};

}  // namespace

const char* operation_name(Operation operation) {
  static constexpr const char* kNames[kOperationKinds] = {
      "open", "position", "read", "write", "sync", "close", "create_unique", "replace", "remove"};
  return kNames[static_cast<std::size_t>(operation)];
}

bool FaultyFileSystem::fails(Operation operation) {
  const int nth = ++counts_[static_cast<std::size_t>(operation)];
  const bool chosen = fault_ && fault_->operation == operation && fault_->nth == nth;
  fault_hit_ = fault_hit_ || chosen;
  return chosen;
}

std::unique_ptr<File> FaultyFileSystem::open(const std::string& path, OpenMode mode) {
  if (fails(Operation::open)) return nullptr;
  auto file = real_.open(path, mode);
  if (!file) return nullptr;
  return std::make_unique<FaultyFile>(std::move(file), *this);
}

std::optional<std::string> FaultyFileSystem::create_unique(const std::string& prefix) {
  if (fails(Operation::create_unique)) return std::nullopt;
  return real_.create_unique(prefix);
}

bool FaultyFileSystem::replace(const std::string& from, const std::string& to) {
  return !fails(Operation::replace) && real_.replace(from, to);
}

bool FaultyFileSystem::remove(const std::string& path) {
  return !fails(Operation::remove) && real_.remove(path);
}

}  // namespace viruvu::platform
