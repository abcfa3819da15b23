#include "platform/posix_standard_streams.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/posix_file.h"

namespace viruvu::platform {
namespace {

// How much of a list is held in memory on its way in or out.
constexpr std::size_t kBlock = 64 * 1024;

std::string system_reason(int error) { return std::strerror(error); }

// A list on its way, in a file of the temporary directory that no name
// leads to. Its failures say where it was held, so that a full temporary
// directory is not taken for a full disk behind the stream.
class HeldFile final : public File {
 public:
  // `where` begins each failure: "its temporary copy in /tmp: ".
  HeldFile(Descriptor fd, std::string where) : file_(std::move(fd)), where_(std::move(where)) {}

  Transfer read_at(std::uint64_t offset, std::span<std::uint8_t> buffer) override {
    return file_.read_at(offset, buffer);
  }
  Transfer write_at(std::uint64_t offset, std::span<const std::uint8_t> data) override {
    return file_.write_at(offset, data);
  }
  std::string failure() const override {
    const std::string reason = file_.failure();
    return reason.empty() ? reason : where_ + reason;
  }

 private:
  PosixFile file_;
  std::string where_;
};

// A file of its own in the system's temporary directory, open for reading
// and writing, that no other process can open: tmpfile() gives it no name
// (O_TMPFILE; where the file system cannot, a name that goes at once). Null,
// with the reason in `failure`, when none can be made there.
std::unique_ptr<HeldFile> held_file(Failure& failure) {
  std::string where = std::string("its temporary copy in ") + P_tmpdir + ": ";
  std::FILE* stream = std::tmpfile();
  Descriptor fd(stream ? ::fcntl(::fileno(stream), F_DUPFD_CLOEXEC, 0) : -1);
  const int error = errno;
  if (stream) std::fclose(stream);  // the file stays while `fd` holds it
  if (!fd.valid()) {
    failure = where + system_reason(error);
    return nullptr;
  }
  return std::make_unique<HeldFile>(std::move(fd), std::move(where));
}

// Waits until `fd`, which would not wait itself (O_NONBLOCK, which another
// program may have left set on a shared stream), is ready for `events`.
void wait_for(int fd, short events) {
  pollfd ready{.fd = fd, .events = events, .revents = 0};
  while (::poll(&ready, 1, -1) < 0 && errno == EINTR) {
  }
}

// One read or write of a stream, carried on after a signal and after a
// stream that would not wait.
template <typename Call>
ssize_t once(int fd, short events, Call call) {
  for (;;) {
    const ssize_t moved = call();
    if (moved >= 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) return moved;
    if (errno != EINTR) wait_for(fd, events);
  }
}

// Writes all of `data` to `fd`; false, with the reason in errno, when a
// write fails.
bool send_all(int fd, std::span<const std::uint8_t> data) {
  while (!data.empty()) {
    const ssize_t sent = once(fd, POLLOUT, [&] { return ::write(fd, data.data(), data.size()); });
    if (sent < 0) return false;
    data = data.subspan(static_cast<std::size_t>(sent));
  }
  return true;
}

// The list for `fd`: its held file until commit(), which copies it there.
class DescriptorOutput final : public Replacement {
 public:
  DescriptorOutput(std::unique_ptr<HeldFile> file, int fd) : file_(std::move(file)), fd_(fd) {}

  File& file() override { return *file_; }

  bool commit() override {
    std::vector<std::uint8_t> block(kBlock);
    for (std::uint64_t offset = 0;;) {
      const Transfer read = file_->read_at(offset, block);
      if (read.error) return fail(file_->failure());
      if (read.bytes == 0) break;
      if (!send_all(fd_, std::span(block).first(read.bytes))) return fail(system_reason(errno));
      offset += read.bytes;
    }
    // A file behind the stream is made as durable as a replaced one; a
    // pipe or a terminal has nothing to flush.
    struct stat status;
    if (::fstat(fd_, &status) == 0 && S_ISREG(status.st_mode) && ::fsync(fd_) != 0) {
      return fail(system_reason(errno));
    }
    return true;
  }

  Failure failure() const override {
    return failure_.empty() ? Failure(file_->failure()) : Failure(failure_);
  }

 private:
  bool fail(std::string reason) {
    failure_ = std::move(reason);
    return false;
  }

  std::unique_ptr<HeldFile> file_;
  int fd_;
  std::string failure_;
};

}  // namespace

std::unique_ptr<File> read_descriptor(int fd, Failure& failure) {
  auto file = held_file(failure);
  if (!file) return nullptr;
  std::vector<std::uint8_t> block(kBlock);
  for (std::uint64_t size = 0;;) {
    const ssize_t got = once(fd, POLLIN, [&] { return ::read(fd, block.data(), block.size()); });
    if (got < 0) {
      failure = system_reason(errno);
      return nullptr;
    }
    if (got == 0) return file;
    const auto bytes = static_cast<std::size_t>(got);
    if (file->write_at(size, std::span(block).first(bytes)).bytes != bytes) {
      failure = file->failure();
      return nullptr;
    }
    size += bytes;
  }
}

std::unique_ptr<Replacement> descriptor_output(int fd, Failure& failure) {
  auto file = held_file(failure);
  if (!file) return nullptr;
  return std::make_unique<DescriptorOutput>(std::move(file), fd);
}

bool names_descriptor(const std::string& path, int fd) {
  struct stat named;
  struct stat stream;
  return ::stat(path.c_str(), &named) == 0 && ::fstat(fd, &stream) == 0 &&
         named.st_dev == stream.st_dev && named.st_ino == stream.st_ino;
}

}  // namespace viruvu::platform
