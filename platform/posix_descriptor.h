#pragma once

#include <unistd.h>

#include <utility>

namespace viruvu::platform {

// An open file descriptor, closed when the object goes.
class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    if (this != &other) {
      close();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  ~Descriptor() { close(); }

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }

  // False when the system reports that closing failed.
  bool close() {
    if (fd_ < 0) return true;
    return ::close(release()) == 0;
  }

  // The descriptor, which the caller is then to close.
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_ = -1;
};

}  // namespace viruvu::platform
