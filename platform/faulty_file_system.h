#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "platform/file_system.h"

namespace viruvu::platform {

// The operations of the file system that a test can make fail. Every read_at
// and write_at is one positioning followed by one transfer; a failing
// positioning moves nothing, a failing read or write moves only part of its
// bytes (really, so that the file is left as a real failure would leave it).
enum class Operation {
  open,
  position,
  read,
  write,
  sync,
  close,
  create_unique,
  replace,
  remove,
};
inline constexpr std::size_t kOperationKinds = 9;

const char* operation_name(Operation operation);

// Fail the `nth` (counting from 1) operation of kind `operation`.
struct Fault {
  Operation operation;
  int nth;
};

// Test double: passes everything to a real file system, counts the
// operations, and makes one chosen operation fail.
class FaultyFileSystem final : public FileSystem {
 public:
  explicit FaultyFileSystem(FileSystem& real) : real_(real) {}

  std::unique_ptr<File> open(const std::string& path, OpenMode mode) override;
  std::optional<std::string> create_unique(const std::string& prefix) override;
  bool replace(const std::string& from, const std::string& to) override;
  bool remove(const std::string& path) override;

  // From now on, fail the fault's operation (or none), counting afresh.
  void set_fault(std::optional<Fault> fault) {
    fault_ = fault;
    counts_ = {};
    fault_hit_ = false;
  }

  // True when this operation is the one chosen to fail. Counts it.
  bool fails(Operation operation);

  int count(Operation operation) const { return counts_[static_cast<std::size_t>(operation)]; }
  bool fault_hit() const { return fault_hit_; }

 private:
  FileSystem& real_;
  std::optional<Fault> fault_;
  std::array<int, kOperationKinds> counts_{};
  bool fault_hit_ = false;
};

}  // namespace viruvu::platform
