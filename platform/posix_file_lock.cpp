#include "platform/posix_file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "platform/posix_path_walk.h"
#include "platform/posix_wake_up.h"

namespace viruvu::platform {
namespace {

using Clock = std::chrono::steady_clock;

// How often the name may be found to lead somewhere new, after the lock
// was taken, before the run gives up: each time another run had replaced
// the file meanwhile.
constexpr int kAttempts = 100;

// How often a wait is woken after its deadline, should the wake-up at the
// deadline have come just before the wait began.
constexpr std::chrono::milliseconds kWakeAgain{100};

Failure system_failure(int error) { return std::string(std::strerror(error)); }

bool same_file(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

class PosixFileLock final : public FileLock {
 public:
  explicit PosixFileLock(Descriptor fd) : fd_(std::move(fd)) {}

 private:
  Descriptor fd_;  // closing it lets go of the lock
};

// Where the name leads now: the regular file that has it, or, while no
// file has it, the directory where it is to be made, which is then what
// is locked.
struct Place {
  Location location;
  struct stat status {};  // of the file, or of the directory
  bool free = false;      // no file has the name
};

std::optional<Place> place_of(std::string_view path, Failure& failure) {
  PathWalk walk;
  auto location = walk.file(path);
  if (!location) {
    failure = walk.failure();
    return std::nullopt;
  }
  Place place{.location = std::move(*location)};
  const int directory = place.location.directory.get();
  if (::fstatat(directory, place.location.name.c_str(), &place.status, AT_SYMLINK_NOFOLLOW) == 0) {
    if (S_ISREG(place.status.st_mode)) return place;
    // No run replaces it, nor opens it to lock it: for a link to a device,
    // that would open the device.
    failure = S_ISDIR(place.status.st_mode) ? system_failure(EISDIR)
                                            : Failure(Failure::Kind::not_regular);
    return std::nullopt;
  }
  if (errno != ENOENT || ::fstat(directory, &place.status) != 0) {
    failure = system_failure(errno);
    return std::nullopt;
  }
  place.free = true;
  return place;
}

// What became of an attempt to lock a place.
struct Locking {
  enum class Outcome {
    opened,     // `fd` is open on it, not locked yet
    locked,     // `fd` holds the lock
    changed,    // the name led elsewhere once opened: look again
    busy,       // another holds the lock still
    unguarded,  // the file system keeps no lock on a directory
    failed,     // the failure says why
  };
  Outcome outcome;
  Descriptor fd = Descriptor();
};

// Locks `fd`, waiting for another holder until `deadline` at most (a wait
// is woken then). 0, or the error: EWOULDBLOCK when another holds it
// still.
int lock_until(const Descriptor& fd, Clock::time_point deadline) {
  for (;;) {
    const int how = Clock::now() < deadline ? LOCK_EX : LOCK_EX | LOCK_NB;
    if (::flock(fd.get(), how) == 0) return 0;
    if (errno != EINTR) return errno;
  }
}

// Whether `fd` is open on the file `status` tells of.
bool opens(const Descriptor* fd, const struct stat& status) {
  struct stat opened;
  return fd && fd->valid() && ::fstat(fd->get(), &opened) == 0 && same_file(opened, status);
}

// Opens what `place` names with `access`, a file only as the file it was
// found to be; through the run's own opening of it, `reading`, when that
// is the file and is open for `access`.
Locking open_place(const Place& place, int access, const Descriptor* reading, Failure& failure) {
  const int directory = place.location.directory.get();
  const bool read_through = !place.free && access == O_RDONLY && opens(reading, place.status);
  Descriptor fd(read_through ? ::fcntl(reading->get(), F_DUPFD_CLOEXEC, 0)
                : place.free ? ::openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                             : ::openat(directory, place.location.name.c_str(),
                                        access | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat opened;
  if (fd.valid() && ::fstat(fd.get(), &opened) == 0) {
    if (!same_file(opened, place.status)) return {Locking::Outcome::changed};
    return {Locking::Outcome::opened, std::move(fd)};
  }
  const int error = errno;
  // A file that went or became a link meanwhile; a directory the user may
  // not read, which is then not locked.
  if (error == ENOENT || error == ELOOP) return {Locking::Outcome::changed};
  if (place.free && error == EACCES) return {Locking::Outcome::unguarded};
  // A file the user may not read is one no replacement takes the place of.
  failure = error == EACCES && access == O_RDONLY ? Failure(Failure::Kind::permissions_unreadable)
                                                  : system_failure(error);
  return {Locking::Outcome::failed};
}

bool keeps_no_lock(int error) {
  return error == EBADF || error == ENOLCK || error == EOPNOTSUPP || error == EINVAL;
}

// Locks what `place` names, waiting until `deadline` at most.
Locking lock_place(const Place& place, Clock::time_point deadline, const Descriptor* reading,
                   Failure& failure) {
  Locking opened = open_place(place, O_RDONLY, reading, failure);
  if (opened.outcome != Locking::Outcome::opened) return opened;
  int error = lock_until(opened.fd, deadline);
  if (error == EBADF && !place.free) {
    // A network file system locks only a file open for writing too.
    opened = open_place(place, O_RDWR, reading, failure);
    if (opened.outcome != Locking::Outcome::opened) return opened;
    error = lock_until(opened.fd, deadline);
  }
  if (error == 0) return {Locking::Outcome::locked, std::move(opened.fd)};
  if (error == EWOULDBLOCK) return {Locking::Outcome::busy};
  if (place.free && keeps_no_lock(error)) return {Locking::Outcome::unguarded};
  failure = {Failure::Kind::not_lockable, std::strerror(error)};
  return {Locking::Outcome::failed};
}

// The run's way of reading the file the lock `held` is on, which the name
// leads to: its own opening when that is the file, else the lock's (none
// for a directory's lock), open for reading alone.
void read_through(Descriptor& reading, const Descriptor& held, const Place& place) {
  if (place.free) {
    reading = Descriptor();
  } else if (!opens(&reading, place.status)) {
    reading = Descriptor(::fcntl(held.get(), F_DUPFD_CLOEXEC, 0));
    ::fcntl(reading.get(), F_SETFL, ::fcntl(reading.get(), F_GETFL) & ~O_NONBLOCK);
  }
}

}  // namespace

LockAttempt lock_file(std::string_view path, std::chrono::milliseconds wait, Failure& failure,
                      Descriptor* reading) {
  const auto deadline = Clock::now() + wait;
  std::optional<WakeUp> wake_up;
  if (wait.count() > 0) {
    wake_up.emplace(deadline, kWakeAgain);
    if (const int error = wake_up->error(); error != 0) {
      failure = {Failure::Kind::not_lockable, std::strerror(error)};
      return {};
    }
  }
  Descriptor held;
  struct stat held_status {};
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const auto place = place_of(path, failure);
    if (!place) return {};
    if (held.valid() && same_file(held_status, place->status)) {
      if (reading) read_through(*reading, held, *place);
      return {.lock = std::make_unique<PosixFileLock>(std::move(held))};
    }
    Locking locking = lock_place(*place, deadline, reading, failure);
    switch (locking.outcome) {
      case Locking::Outcome::locked:
        // What was held before is let go only now.
        held = std::move(locking.fd);
        held_status = place->status;
        break;
      case Locking::Outcome::opened:
      case Locking::Outcome::changed:
        break;
      case Locking::Outcome::busy:
        return {.held_elsewhere = true};
      case Locking::Outcome::unguarded:
        if (reading) *reading = Descriptor();
        return {.lock = std::make_unique<FileLock>()};
      case Locking::Outcome::failed:
        return {};
    }
  }
  return {.held_elsewhere = true};
}

}  // namespace viruvu::platform
