#include "testing/counting_file_system.h"

namespace viruvu::testing {
namespace {

// Passes to the real file it owns, adding the bytes each read brings to
// its path's count.
class CountingFile final : public platform::File {
 public:
  CountingFile(std::unique_ptr<platform::File> real, std::uint64_t& bytes_read)
      : real_(std::move(real)), bytes_read_(bytes_read) {}

  platform::Transfer read_at(std::uint64_t offset, std::span<std::uint8_t> buffer) override {
    const platform::Transfer read = real_->read_at(offset, buffer);
    bytes_read_ += read.bytes;
    return read;
  }
  platform::Transfer write_at(std::uint64_t offset, std::span<const std::uint8_t> data) override {
    return real_->write_at(offset, data);
  }
  platform::Failure failure() const override { return real_->failure(); }
  std::optional<std::uint64_t> length_when_opened() const override {
    return real_->length_when_opened();
  }
  std::optional<platform::FileIdentity> identity() const override { return real_->identity(); }

  std::unique_ptr<platform::File>& real() { return real_; }

 private:
  std::unique_ptr<platform::File> real_;
  std::uint64_t& bytes_read_;
};

}  // namespace

std::unique_ptr<platform::File> CountingFileSystem::counted(std::unique_ptr<platform::File> file,
                                                            const std::string& path) {
  if (!file) return nullptr;
  ++opens[path];
  return std::make_unique<CountingFile>(std::move(file), bytes_read[path]);
}

std::unique_ptr<platform::File> CountingFileSystem::open(const std::string& path,
                                                         platform::OpenMode mode) {
  return counted(real_.open(path, mode), path);
}

// The lock takes the real file's opening; one it opened itself is counted.
platform::LockAttempt CountingFileSystem::lock_read(const std::string& path,
                                                    std::chrono::milliseconds wait,
                                                    std::unique_ptr<platform::File>& file) {
  auto* counting = dynamic_cast<CountingFile*>(file.get());
  std::unique_ptr<platform::File> none;
  std::unique_ptr<platform::File>& real = counting ? counting->real() : none;
  const platform::File* before = real.get();
  auto attempt = real_.lock_read(path, wait, real);
  if (real.get() != before || !real) file = counted(std::move(real), path);
  return attempt;
}

std::unique_ptr<platform::Replacement> CountingFileSystem::create_replacement_of(
    const std::string& path, platform::File& opened) {
  auto* counting = dynamic_cast<CountingFile*>(&opened);
  if (!counting) return create_replacement(path);
  return real_.create_replacement_of(path, *counting->real());
}

std::unique_ptr<platform::File> CountingFileSystem::read_standard_input() {
  return counted(real_.read_standard_input(), "-");
}

}  // namespace viruvu::testing
