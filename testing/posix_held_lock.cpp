#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <stdexcept>

#include "testing/held_lock.h"

namespace viruvu::testing {

HeldLock::HeldLock(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  if (fd < 0 || ::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
    throw std::runtime_error("cannot lock " + path);
  }
  handle_ = reinterpret_cast<void*>(static_cast<std::intptr_t>(fd));
}

HeldLock::~HeldLock() { ::close(static_cast<int>(reinterpret_cast<std::intptr_t>(handle_))); }

}  // namespace viruvu::testing
