#include "platform/posix_file.h"

#include <cerrno>
#include <cstring>

#include "platform/whole_write.h"

namespace viruvu::platform {
namespace {

// pread and pwrite report a position they cannot use with these.
bool is_positioning_error(int error) {
  return error == EINVAL || error == ESPIPE || error == EOVERFLOW;
}

// One transfer, retried only when a signal interrupted it; the reason of a
// failure goes to `failure`.
template <typename SystemCall>
Transfer transfer(SystemCall call, std::string& failure) {
  ssize_t moved;
  do {
    moved = call();
  } while (moved < 0 && errno == EINTR);
  if (moved < 0) {
    const int error = errno;
    failure = std::strerror(error);
    return Transfer{.positioned = !is_positioning_error(error), .error = true};
  }
  return Transfer{.bytes = static_cast<std::size_t>(moved)};
}

}  // namespace

Transfer PosixFile::read_at(std::uint64_t offset, std::span<std::uint8_t> buffer) {
  return transfer(
      [&] { return ::pread(fd_.get(), buffer.data(), buffer.size(), static_cast<off_t>(offset)); },
      failure_);
}

Transfer PosixFile::write_at(std::uint64_t offset, std::span<const std::uint8_t> data) {
  return whole_write(offset, data, [&](std::uint64_t at, std::span<const std::uint8_t> rest) {
    return transfer(
        [&] { return ::pwrite(fd_.get(), rest.data(), rest.size(), static_cast<off_t>(at)); },
        failure_);
  });
}

}  // namespace viruvu::platform
