#include "platform/posix_file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "platform/interrupt_cleanup.h"
#include "platform/temporary_name.h"

namespace viruvu::platform {
namespace {

// How often a lock file that its holder removed just as it was taken is
// looked for afresh.
constexpr int kAttempts = 100;

class PosixFileLock final : public FileLock {
 public:
  PosixFileLock(Descriptor directory, std::string name, Descriptor fd)
      : directory_(std::move(directory)),
        name_(std::move(name)),
        fd_(std::move(fd)),
        ticket_(remember_temporary(directory_.get(), name_)) {}

  // Removed while still held, so that no run can take a file that is going.
  ~PosixFileLock() override {
    const SignalsHeldBack held;
    ::unlinkat(directory_.get(), name_.c_str(), 0);
    forget_temporary(ticket_);
    fd_.close();
  }

 private:
  Descriptor directory_;
  std::string name_;
  Descriptor fd_;
  int ticket_;
};

// The lock file, opened for writing where the user may (a network file
// system locks only files open so), or else for reading: one that another
// user's killed run left.
Descriptor open_lock_file(const Descriptor& directory, const std::string& name) {
  constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  Descriptor fd(::openat(directory.get(), name.c_str(), O_RDWR | O_CREAT | kFlags, 0644));
  if (fd.valid()) {
    // Readable by the other users who may replace the file, whatever the
    // umask, should a killed run leave it: it holds nothing.
    ::fchmod(fd.get(), 0644);
    return fd;
  }
  if (errno != EACCES) return fd;
  Descriptor read_only(::openat(directory.get(), name.c_str(), O_RDONLY | kFlags));
  if (!read_only.valid()) errno = EACCES;  // none to take over: the directory's refusal stands
  return read_only;
}

bool same_file(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

LockAttempt try_lock_at(Location location, Failure& failure) {
  const std::string name = lock_name(location.name, longest_name(location.directory));
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    Descriptor fd = open_lock_file(location.directory, name);
    if (!fd.valid()) {
      failure = std::string(std::strerror(errno));
      return {};
    }
    struct stat held;
    if (::fstat(fd.get(), &held) != 0) {
      failure = std::string(std::strerror(errno));
      return {};
    }
    if (!S_ISREG(held.st_mode)) {
      failure = Failure::Kind::not_regular;
      return {};
    }
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
      if (errno == EWOULDBLOCK) return {.held_elsewhere = true};
      if (errno == EINTR) continue;
      failure = std::string(std::strerror(errno));
      return {};
    }
    struct stat named;
    if (::fstatat(location.directory.get(), name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
        !same_file(held, named)) {
      continue;  // removed by the run that held it: the next run makes a new one
    }
    return {.lock = std::make_unique<PosixFileLock>(std::move(location.directory), name,
                                                    std::move(fd))};
  }
  return {.held_elsewhere = true};
}

}  // namespace viruvu::platform
