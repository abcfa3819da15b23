#pragma once

#include <array>
#include <cstddef>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "platform/file_system.h"

namespace viruvu::testing {

// The operations of the file system that a test can make fail. Every read_at
// and write_at is one positioning followed by one transfer; a failing
// positioning moves nothing, a failing read or write moves only part of its
// bytes (really, so that the file is left as a real failure would leave it).
// `create` is the making of a replacement, `commit` its putting in place,
// `lock` the taking of a run's turn.
enum class Operation { open, position, read, write, create, commit, lock };

// Every operation, in the order above.
inline constexpr Operation kOperations[] = {
    Operation::open,   Operation::position, Operation::read, Operation::write,
    Operation::create, Operation::commit,   Operation::lock};
static_assert(static_cast<std::size_t>(kOperations[std::size(kOperations) - 1]) + 1 ==
                  std::size(kOperations),
              "kOperations holds every operation once, in order");

const char* operation_name(Operation operation);

// What a fault does to its operation: it fails (and the bytes a read or
// its positioning did not bring stay unreadable: every later read of the
// same open file that reaches into them fails too, as a bad sector's
// does); or, for a read or write, it moves only the first half of its
// bytes (at least one) with no error, as the system may cut any transfer
// short; or, for a lock, another run holds
// it, letting go while this one waits (`held`) or holding it for longer
// than this one waits (`held_past_wait`); or the process ends at once, as
// a kill ends it (no destructor runs, nothing is cleaned up), just before
// the operation or just after it; or the process stops just before the
// operation, keeping what it holds, until it is killed.
enum class Effect { fail, cut_short, held, held_past_wait, end_before, end_after, stop };

// The status of a process that a fault ended.
inline constexpr int kEndedStatus = 86;

// Fail (or end the process at) the `nth` (counting from 1) operation of
// kind `operation`.
struct Fault {
  Operation operation;
  int nth;
  Effect effect = Effect::fail;
};

// Test double: passes everything to a real file system, counts the
// operations, and makes one chosen operation fail.
class FaultyFileSystem final : public platform::FileSystem {
 public:
  explicit FaultyFileSystem(platform::FileSystem& real) : real_(real) {}

  std::unique_ptr<platform::File> open(const std::string& path, platform::OpenMode mode) override;
  std::unique_ptr<platform::Replacement> create_replacement(const std::string& path) override;
  std::unique_ptr<platform::Replacement> create_replacement_of(const std::string& path,
                                                               platform::File& opened) override;
  platform::LockAttempt lock(const std::string& path, std::chrono::milliseconds wait) override;
  // The real file system's, on the real file the faulty one passes to.
  platform::LockAttempt lock_read(const std::string& path, std::chrono::milliseconds wait,
                                  std::unique_ptr<platform::File>& file) override;
  std::optional<platform::FileIdentity> identify(const std::string& path) override {
    return real_.identify(path);
  }
  std::vector<std::string> names_in(const std::string& directory) override {
    return real_.names_in(directory);
  }
  // Standard input is opened as a file is, and standard output made as a
  // replacement is, each failing as theirs do.
  std::unique_ptr<platform::File> read_standard_input() override;
  std::unique_ptr<platform::Replacement> create_standard_output() override;
  bool is_standard_stream(const std::string& path, platform::StandardStream stream) override {
    return real_.is_standard_stream(path, stream);
  }
  platform::Failure failure() const override {
    return fault_hit_ ? platform::Failure(kFailure) : real_.failure();
  }

  // Why an operation made to fail failed.
  static constexpr const char* kFailure = "the test made this operation fail";

  // From now on, fail the fault's operation (or none), counting afresh.
  void set_fault(std::optional<Fault> fault) {
    fault_ = fault;
    counts_ = {};
    fault_hit_ = false;
    end_when_passed_ = false;
    held_through_wait_ = false;
  }

  // True when this operation is the one chosen to fail, or to be cut
  // short. Counts it; ends the process when the fault ends it before the
  // operation.
  bool fails(Operation operation);
  bool cuts_short() const { return fault_ && fault_->effect == Effect::cut_short; }
  // After an operation that did not fail: ends the process when the fault
  // ends it after this one.
  void passed();

  int count(Operation operation) const { return counts_[static_cast<std::size_t>(operation)]; }
  bool fault_hit() const { return fault_hit_; }

 private:
  // What a lock made to fail comes to: nothing, or another run holding it.
  platform::LockAttempt held_or_failed();

  platform::FileSystem& real_;
  std::optional<Fault> fault_;
  std::array<int, std::size(kOperations)> counts_{};
  bool fault_hit_ = false;
  bool end_when_passed_ = false;
  bool held_through_wait_ = false;  // the next lock finds it held as well
};

}  // namespace viruvu::testing
