#include "platform/posix_standard_streams.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/posix_file.h"
#include "platform/stream_copy.h"

namespace viruvu::platform {
namespace {

std::string system_reason(int error) { return std::strerror(error); }

// A file of its own in the system's temporary directory, open for reading
// and writing, that no other process can open: tmpfile() gives it no name
// (O_TMPFILE; where the file system cannot, a name that goes at once). Null,
// with the reason in `failure`, when none can be made there.
std::unique_ptr<File> held_file(Failure& failure) {
  std::FILE* stream = std::tmpfile();
  Descriptor fd(stream ? ::fcntl(::fileno(stream), F_DUPFD_CLOEXEC, 0) : -1);
  const int error = errno;
  if (stream) std::fclose(stream);  // the file stays while `fd` holds it
  if (!fd.valid()) {
    failure = Failure::of_held_copy(system_reason(error), P_tmpdir);
    return nullptr;
  }
  return std::make_unique<HeldFile>(std::make_unique<PosixFile>(std::move(fd)), P_tmpdir);
}

// One read or write of a stream, carried on after a signal, and after a
// stream that would not wait (O_NONBLOCK, which another program sharing
// the stream may have set) is ready for `events`.
template <typename Call>
ssize_t once(int fd, short events, Call call) {
  for (;;) {
    const ssize_t moved = call();
    if (moved >= 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) return moved;
    pollfd ready{.fd = fd, .events = events, .revents = 0};
    if (errno != EINTR) ::poll(&ready, 1, -1);
  }
}

Failure send_all(int fd, std::span<const std::uint8_t> data) {
  while (!data.empty()) {
    const ssize_t sent = once(fd, POLLOUT, [&] { return ::write(fd, data.data(), data.size()); });
    if (sent < 0) return system_reason(errno);
    data = data.subspan(static_cast<std::size_t>(sent));
  }
  return {};
}

// A file behind the stream is made as durable as a replaced one; a pipe or
// a terminal has nothing to flush.
Failure make_durable(int fd) {
  struct stat status;
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && ::fsync(fd) != 0) {
    return system_reason(errno);
  }
  return {};
}

}  // namespace

std::unique_ptr<File> read_descriptor(int fd, Failure& failure) {
  auto held = held_file(failure);
  if (!held) return nullptr;
  failure = copy_in(
      [fd](std::span<std::uint8_t> block) {
        const ssize_t got =
            once(fd, POLLIN, [&] { return ::read(fd, block.data(), block.size()); });
        if (got < 0) return Received{.failure = system_reason(errno)};
        return Received{.bytes = static_cast<std::size_t>(got), .failure = {}};
      },
      *held);
  if (!failure.empty()) return nullptr;
  return held;
}

std::unique_ptr<Replacement> descriptor_output(int fd, Failure& failure) {
  auto held = held_file(failure);
  if (!held) return nullptr;
  return std::make_unique<StreamOutput>(
      std::move(held), [fd](std::span<const std::uint8_t> block) { return send_all(fd, block); },
      [fd] { return make_durable(fd); });
}

bool names_descriptor(const std::string& path, int fd) {
  struct stat named;
  struct stat stream;
  return ::stat(path.c_str(), &named) == 0 && ::fstat(fd, &stream) == 0 &&
         named.st_dev == stream.st_dev && named.st_ino == stream.st_ino;
}

}  // namespace viruvu::platform
