#include "testing/faulty_file_system.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <utility>
#include <vector>

namespace viruvu::testing {
namespace {

using platform::File;
using platform::Transfer;

Transfer unpositioned() { return Transfer{.positioned = false, .error = true}; }

// A transfer cut short after part of its bytes moved: by an error, or by
// nothing at all.
Transfer cut(Transfer partial, bool failed) {
  partial.error = failed;
  return partial;
}

[[noreturn]] void stop_until_killed() {
  for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
}

// Half of `size` bytes; when cut short without an error, at least one
// byte, since a transfer that moves nothing tells the end of the file.
std::size_t half_of(std::size_t size, bool cut_short) {
  return cut_short ? (size + 1) / 2 : size / 2;
}

// Passes to the real file, failing where the file system says. Owns the
// real file when it was opened through the faulty file system.
class FaultyFile final : public File {
 public:
  FaultyFile(File& real, FaultyFileSystem& file_system, std::unique_ptr<File> owned = nullptr)
      : owned_(std::move(owned)), real_(real), file_system_(file_system) {}

  Transfer read_at(std::uint64_t offset, std::span<std::uint8_t> buffer) override {
    if (file_system_.fails(Operation::position)) {
      lose(offset, buffer.size());
      return unpositioned();
    }
    if (file_system_.fails(Operation::read)) {
      // Half of what the file holds there comes back, however much was asked.
      const bool short_only = file_system_.cuts_short();
      Transfer read = real_.read_at(offset, buffer);
      read.bytes = half_of(read.bytes, short_only);
      if (!short_only) lose(offset + read.bytes, buffer.size() - read.bytes);
      return cut(read, !short_only);
    }
    if (reaches_lost(offset, buffer.size())) return failed({});
    const Transfer read = real_.read_at(offset, buffer);
    file_system_.passed();
    return read;
  }

  Transfer write_at(std::uint64_t offset, std::span<const std::uint8_t> data) override {
    if (file_system_.fails(Operation::position)) return failed(unpositioned());
    if (file_system_.fails(Operation::write)) {
      const bool short_only = file_system_.cuts_short();
      const Transfer written = real_.write_at(offset, data.first(half_of(data.size(), short_only)));
      return short_only ? cut(written, false) : failed(cut(written, true));
    }
    const Transfer written = real_.write_at(offset, data);
    file_system_.passed();
    return written;
  }

  // The fault's words once a transfer of this file failed; a transfer of
  // another file that failed is no failure of this one.
  platform::Failure failure() const override {
    return failed_ ? FaultyFileSystem::kFailure : real_.failure();
  }
  std::optional<std::uint64_t> length_when_opened() const override {
    return real_.length_when_opened();
  }
  std::optional<platform::FileIdentity> identity() const override { return real_.identity(); }

  // The real file, when this one owns it.
  std::unique_ptr<File>& owned() { return owned_; }

 private:
  Transfer failed(Transfer transfer) {
    failed_ = true;
    transfer.error = true;
    return transfer;
  }
  // The bytes a failed read did not bring stay unreadable, as a bad
  // sector's do.
  void lose(std::uint64_t offset, std::size_t length) {
    failed_ = true;
    if (length > 0) lost_.emplace_back(offset, offset + length);
  }
  bool reaches_lost(std::uint64_t offset, std::size_t length) const {
    return std::any_of(lost_.begin(), lost_.end(), [&](const auto& part) {
      return offset < part.second && offset + length > part.first;
    });
  }

  std::unique_ptr<File> owned_;
  File& real_;
  FaultyFileSystem& file_system_;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> lost_;  // [start, end) of each
  bool failed_ = false;
};

// A replacement whose file and commit can fail. A failed commit leaves the
// real replacement uncommitted, so it is removed as a real failure would
// leave it.
class FaultyReplacement final : public platform::Replacement {
 public:
  FaultyReplacement(std::unique_ptr<platform::Replacement> real, FaultyFileSystem& file_system)
      : real_(std::move(real)), file_(real_->file(), file_system), file_system_(file_system) {}

  File& file() override { return file_; }
  bool commit() override {
    faulted_ = file_system_.fails(Operation::commit);
    if (faulted_) return false;
    const bool committed = real_->commit();
    file_system_.passed();
    return committed;
  }
  platform::Failure failure() const override {
    return faulted_ ? platform::Failure(FaultyFileSystem::kFailure) : real_->failure();
  }

 private:
  std::unique_ptr<platform::Replacement> real_;
  FaultyFile file_;
  FaultyFileSystem& file_system_;
  bool faulted_ = false;
};

// Does `operation` through `make`, unless it is the one to fail.
template <typename Make>
auto unless_failing(FaultyFileSystem& file_system, Operation operation, Make make)
    -> decltype(make()) {
  if (file_system.fails(operation)) return nullptr;
  auto made = make();
  file_system.passed();
  return made;
}

// What the real file system opened, its transfers made to fail too.
std::unique_ptr<File> faulty(std::unique_ptr<File> file, FaultyFileSystem& file_system) {
  if (!file) return nullptr;
  File& real = *file;
  return std::make_unique<FaultyFile>(real, file_system, std::move(file));
}

std::unique_ptr<platform::Replacement> faulty(std::unique_ptr<platform::Replacement> replacement,
                                              FaultyFileSystem& file_system) {
  if (!replacement) return nullptr;
  return std::make_unique<FaultyReplacement>(std::move(replacement), file_system);
}

}  // namespace

const char* operation_name(Operation operation) {
  switch (operation) {
    case Operation::open:
      return "open";
    case Operation::position:
      return "position";
    case Operation::read:
      return "read";
    case Operation::write:
      return "write";
    case Operation::create:
      return "create";
    case Operation::commit:
      return "commit";
    case Operation::lock:
      return "lock";
  }
  return "?";
}

bool FaultyFileSystem::fails(Operation operation) {
  passed();  // the operation before this one is done
  const int nth = ++counts_[static_cast<std::size_t>(operation)];
  const bool chosen = fault_ && fault_->operation == operation && fault_->nth == nth;
  if (chosen && fault_->effect == Effect::end_before) std::_Exit(kEndedStatus);
  if (chosen && fault_->effect == Effect::stop) stop_until_killed();
  end_when_passed_ = chosen && fault_->effect == Effect::end_after;
  if (end_when_passed_) return false;
  fault_hit_ = fault_hit_ || chosen;
  return chosen;
}

void FaultyFileSystem::passed() {
  if (end_when_passed_) std::_Exit(kEndedStatus);
}

std::unique_ptr<File> FaultyFileSystem::open(const std::string& path, platform::OpenMode mode) {
  return faulty(unless_failing(*this, Operation::open, [&] { return real_.open(path, mode); }),
                *this);
}

std::unique_ptr<platform::Replacement> FaultyFileSystem::create_replacement(
    const std::string& path) {
  return faulty(
      unless_failing(*this, Operation::create, [&] { return real_.create_replacement(path); }),
      *this);
}

std::unique_ptr<File> FaultyFileSystem::read_standard_input() {
  return faulty(unless_failing(*this, Operation::open, [&] { return real_.read_standard_input(); }),
                *this);
}

// The real file system's, of the real file the faulty one passes to.
std::unique_ptr<platform::Replacement> FaultyFileSystem::create_replacement_of(
    const std::string& path, platform::File& opened) {
  auto* faulty_file = dynamic_cast<FaultyFile*>(&opened);
  File* real = faulty_file ? faulty_file->owned().get() : nullptr;
  return faulty(unless_failing(*this, Operation::create,
                               [&] {
                                 return real ? real_.create_replacement_of(path, *real)
                                             : real_.create_replacement(path);
                               }),
                *this);
}

std::unique_ptr<platform::Replacement> FaultyFileSystem::create_standard_output() {
  return faulty(
      unless_failing(*this, Operation::create, [&] { return real_.create_standard_output(); }),
      *this);
}

platform::LockAttempt FaultyFileSystem::lock(const std::string& path,
                                             std::chrono::milliseconds wait) {
  if (fails(Operation::lock)) return held_or_failed();
  if (std::exchange(held_through_wait_, false)) return {.held_elsewhere = true};
  auto attempt = real_.lock(path, wait);
  passed();
  return attempt;
}

platform::LockAttempt FaultyFileSystem::lock_read(const std::string& path,
                                                  std::chrono::milliseconds wait,
                                                  std::unique_ptr<platform::File>& file) {
  if (fails(Operation::lock)) return held_or_failed();
  if (std::exchange(held_through_wait_, false)) return {.held_elsewhere = true};
  auto* faulty_file = dynamic_cast<FaultyFile*>(file.get());
  std::unique_ptr<File> none;
  std::unique_ptr<File>& real = faulty_file ? faulty_file->owned() : none;
  const File* before = real.get();
  auto attempt = real_.lock_read(path, wait, real);
  passed();
  if (real.get() != before || !real) file = faulty(std::move(real), *this);
  return attempt;
}

platform::LockAttempt FaultyFileSystem::held_or_failed() {
  if (fault_->effect == Effect::fail) return {};
  held_through_wait_ = fault_->effect == Effect::held_past_wait;
  return {.held_elsewhere = true};
}

}  // namespace viruvu::testing
