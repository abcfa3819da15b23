#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "platform/file_system.h"

namespace viruvu::testing {

// The operations of the file system that a test can make fail. Every read_at
// and write_at is one positioning followed by one transfer; a failing
// positioning moves nothing, a failing read or write moves only part of its
// bytes (really, so that the file is left as a real failure would leave it).
// `create` is the making of a replacement, `commit` its putting in place.
// A read or write can also be cut short without failing, as the system may
// cut any transfer short.
enum class Operation { open, position, read, write, create, commit };
inline constexpr std::size_t kOperationKinds = 6;

const char* operation_name(Operation operation);

// Fail the `nth` (counting from 1) operation of kind `operation`, or, with
// `cut_short`, have that read or write move only the first half of its
// bytes (at least one), with no error.
struct Fault {
  Operation operation;
  int nth;
  bool cut_short = false;
};

// Test double: passes everything to a real file system, counts the
// operations, and makes one chosen operation fail.
class FaultyFileSystem final : public platform::FileSystem {
 public:
  explicit FaultyFileSystem(platform::FileSystem& real) : real_(real) {}

  std::unique_ptr<platform::File> open(const std::string& path, platform::OpenMode mode) override;
  std::unique_ptr<platform::Replacement> create_replacement(const std::string& path) override;
  std::optional<platform::FileIdentity> identify(const std::string& path) override {
    return real_.identify(path);
  }
  std::vector<std::string> names_in(const std::string& directory) override {
    return real_.names_in(directory);
  }
  std::string failure() const override { return fault_hit_ ? kFailure : real_.failure(); }

  // Why an operation made to fail failed.
  static constexpr const char* kFailure = "the test made this operation fail";

  // From now on, fail the fault's operation (or none), counting afresh.
  void set_fault(std::optional<Fault> fault) {
    fault_ = fault;
    counts_ = {};
    fault_hit_ = false;
  }

  // True when this operation is the one chosen to fail, or to be cut
  // short. Counts it.
  bool fails(Operation operation);
  bool cuts_short() const { return fault_ && fault_->cut_short; }

  int count(Operation operation) const { return counts_[static_cast<std::size_t>(operation)]; }
  bool fault_hit() const { return fault_hit_; }

 private:
  platform::FileSystem& real_;
  std::optional<Fault> fault_;
  std::array<int, kOperationKinds> counts_{};
  bool fault_hit_ = false;
};

}  // namespace viruvu::testing
