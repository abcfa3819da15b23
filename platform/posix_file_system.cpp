// The file system of a POSIX (Linux) host.
//
// Every path is walked one component at a time (posix_path_walk.h); the file at
// the end is then opened, created and renamed relative to the directory
// that holds it, with no window for the path to change meanwhile. A file is
// replaced by writing a private temporary file beside it, giving it
// everything the old file had, and renaming it over the old one
// (posix_replacement.h); runs that replace one file take turns through a
// lock on it (posix_file_lock.h). The standard streams carry word lists
// through temporary files of their own (posix_standard_streams.h).

#include "platform/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "platform/dos_path.h"
#include "platform/posix_directory_names.h"
#include "platform/posix_file.h"
#include "platform/posix_file_lock.h"
#include "platform/posix_interrupt_cleanup.h"
#include "platform/posix_path_walk.h"
#include "platform/posix_replacement.h"
#include "platform/posix_standard_streams.h"
#include "platform/temporary_name.h"

namespace viruvu::platform {
namespace {

Failure system_failure(int error) { return std::string(std::strerror(error)); }

// Whether the inode flags of `fd` make a file or directory one that may
// only grow (append-only) or not change at all (immutable). A file system
// without such flags has neither.
bool append_only_or_immutable(const Descriptor& fd) {
  int flags = 0;
  if (!fd.valid() || ::ioctl(fd.get(), FS_IOC_GETFLAGS, &flags) != 0) return false;
  return (flags & (FS_APPEND_FL | FS_IMMUTABLE_FL)) != 0;
}

// Whether something is mounted on `name` in `directory` (a bind-mounted
// file): it then lies on another mount than its directory.
bool is_mount_point(const Descriptor& directory, const std::string& name) {
  struct statx file;
  struct statx place;
  if (::statx(directory.get(), name.c_str(), AT_SYMLINK_NOFOLLOW, STATX_MNT_ID, &file) != 0 ||
      ::statx(directory.get(), "", AT_EMPTY_PATH, STATX_MNT_ID, &place) != 0) {
    return false;
  }
  if ((file.stx_mask & place.stx_mask & STATX_MNT_ID) != 0) {
    return file.stx_mnt_id != place.stx_mnt_id;
  }
  return file.stx_dev_major != place.stx_dev_major || file.stx_dev_minor != place.stx_dev_minor;
}

class PosixFileSystem final : public FileSystem {
 public:
  explicit PosixFileSystem(DurabilityCalls& calls) : calls_(calls) {}

  std::unique_ptr<File> open(const std::string& path, OpenMode mode) override {
    PathWalk walk;
    const auto location = walk.file(host_path(path));
    if (!location) return fail(walk.failure());
    auto opened = open_regular(*location, mode == OpenMode::update ? O_RDWR : O_RDONLY);
    if (!opened) return nullptr;
    return std::make_unique<PosixFile>(std::move(opened->fd), opened->length);
  }

  std::unique_ptr<Replacement> create_replacement(const std::string& path) override {
    return replacement_of(path, nullptr);
  }

  std::unique_ptr<Replacement> create_replacement_of(const std::string& path,
                                                     File& opened) override {
    return replacement_of(path, dynamic_cast<PosixFile*>(&opened));
  }

  LockAttempt lock(const std::string& path, std::chrono::milliseconds wait) override {
    return lock_file(host_path(path), wait, failure_);
  }

  // The flock is on the run's own opening of the file, or the run reads the
  // file through the lock's. A file this file system did not open is
  // closed, and the file the lock is on given instead.
  LockAttempt lock_read(const std::string& path, std::chrono::milliseconds wait,
                        std::unique_ptr<File>& file) override {
    auto* own = dynamic_cast<PosixFile*>(file.get());
    Descriptor none;
    Descriptor& reading = own ? own->descriptor() : none;
    const int before = reading.get();
    auto attempt = lock_file(host_path(path), wait, failure_, &reading);
    if (!attempt.lock || (own && reading.valid() && reading.get() == before)) return attempt;
    std::unique_ptr<File> given;
    if (reading.valid()) {
      const auto length = length_of(reading);
      given = std::make_unique<PosixFile>(std::move(reading), length);
    }
    file = std::move(given);
    return attempt;
  }

  std::optional<FileIdentity> identify(const std::string& path) override {
    PathWalk walk;
    const auto location = walk.file(host_path(path));
    if (!location) {
      failure_ = walk.failure();
      return std::nullopt;
    }
    struct stat status;
    if (::fstatat(location->directory.get(), location->name.c_str(), &status,
                  AT_SYMLINK_NOFOLLOW) != 0) {
      failure_ = system_failure(errno);
      return std::nullopt;
    }
    return FileIdentity{.device = static_cast<std::uint64_t>(status.st_dev),
                        .file = static_cast<std::uint64_t>(status.st_ino)};
  }

  std::vector<std::string> names_in(const std::string& directory) override {
    PathWalk walk;
    const auto place = walk.directory(host_path(directory));
    if (!place) return {};
    const int fd = ::openat(place->get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* listing = fd < 0 ? nullptr : ::fdopendir(fd);
    if (listing == nullptr && fd >= 0) ::close(fd);
    return names_listed(listing);
  }

  std::optional<std::string> link_text(const std::string& path) override {
    const std::string host = host_path(path);
    const std::size_t slash = host.rfind('/');
    if (slash == std::string::npos) return std::nullopt;
    PathWalk walk;
    const auto directory = walk.directory(host.substr(0, slash + 1));
    if (!directory) return std::nullopt;
    char text[PATH_MAX];
    const ssize_t length =
        ::readlinkat(directory->get(), host.c_str() + slash + 1, text, sizeof text);
    if (length < 0 || static_cast<std::size_t>(length) == sizeof text) return std::nullopt;
    return std::string(text, static_cast<std::size_t>(length));
  }

  // F_GETLK only asks which lock would stand in the way of a write lock on
  // the whole file; it takes none, and a file open for reading may ask.
  bool held_by_another_program(const std::string& path) override {
    PathWalk walk;
    const auto location = walk.file(host_path(path));
    if (!location) return false;
    const auto opened = open_regular(*location, O_RDONLY);
    if (!opened) return false;
    struct flock asked {};
    asked.l_type = F_WRLCK;
    asked.l_whence = SEEK_SET;
    return ::fcntl(opened->fd.get(), F_GETLK, &asked) == 0 && asked.l_type != F_UNLCK;
  }

  std::unique_ptr<File> read_standard_input() override {
    return read_descriptor(STDIN_FILENO, failure_);
  }

  std::unique_ptr<Replacement> create_standard_output() override {
    return descriptor_output(STDOUT_FILENO, failure_);
  }

  bool is_standard_stream(const std::string& path, StandardStream stream) override {
    return names_descriptor(host_path(path),
                            stream == StandardStream::input ? STDIN_FILENO : STDOUT_FILENO);
  }

  Failure failure() const override { return failure_; }

 private:
  // The replacement of the file at `path`, which takes what it keeps of the
  // old file through the run's opening of it, `opened`, where that is the
  // file (see may_replace()).
  std::unique_ptr<Replacement> replacement_of(const std::string& path, PosixFile* opened) {
    PathWalk walk;
    auto location = walk.file(host_path(path));
    if (!location) return fail(walk.failure());
    Descriptor old_file;
    if (!may_replace(*location, opened, old_file) || !rename_allowed(*location, old_file)) {
      return nullptr;
    }
    const bool replaces = old_file.valid();
    auto replacement = new_replacement(std::move(*location), std::move(old_file));
    if (!replacement) return nullptr;
    if (replaces && !replacement->keep_owner()) return fail(replacement->failure());
    return replacement;
  }

  // none, after saying why, when it cannot be made. It is created and
  // remembered for removal on a signal as one step.
  std::unique_ptr<PosixReplacement> new_replacement(Location target, Descriptor old_file) {
    const std::size_t longest = longest_name(target.directory);
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
      std::string temporary = temporary_name(target.name, longest);
      const SignalsHeldBack held;
      Descriptor fd(::openat(target.directory.get(), temporary.c_str(),
                             O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
      if (!fd.valid()) {
        if (errno == EEXIST) continue;
        return fail(system_failure(errno));
      }
      return std::make_unique<PosixReplacement>(std::move(target), std::move(temporary),
                                                std::move(fd), std::move(old_file), calls_);
    }
    return fail(system_failure(EEXIST));
  }

  std::nullptr_t fail(Failure failure) {
    failure_ = std::move(failure);
    return nullptr;
  }

  static std::optional<std::uint64_t> length_of(const Descriptor& fd) {
    struct stat status;
    if (::fstat(fd.get(), &status) != 0) return std::nullopt;
    return static_cast<std::uint64_t>(status.st_size);
  }
  bool refuse(Failure failure) {
    failure_ = std::move(failure);
    return false;
  }

  // A regular file opened, and how long it was then.
  struct Opened {
    Descriptor fd;
    std::uint64_t length = 0;
  };

  // Opens the file at `location` only if it is a regular file. O_NONBLOCK
  // keeps the open from waiting for a writer when it is a FIFO.
  std::optional<Opened> open_regular(const Location& location, int flags) {
    Descriptor fd(::openat(location.directory.get(), location.name.c_str(),
                           flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.valid()) return failed_open(errno);
    struct stat status;
    if (::fstat(fd.get(), &status) != 0) return failed_open(errno);
    if (S_ISDIR(status.st_mode)) return failed_open(EISDIR);
    if (!S_ISREG(status.st_mode)) {
      fail(Failure::Kind::not_regular);
      return std::nullopt;
    }
    if (::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK) != 0) {
      return failed_open(errno);
    }
    return Opened{std::move(fd), static_cast<std::uint64_t>(status.st_size)};
  }

  std::nullopt_t failed_open(int error) {
    open_error_ = error;
    fail(system_failure(error));
    return std::nullopt;
  }

  // Whether a replacement may take the place of what stands at `location`:
  // nothing, or a regular file the user may write. An existing file is
  // opened for reading into `old_file`, for the new file to take its owner,
  // permissions and attributes from: through the run's opening,
  // `run_opened`, when that is the file the name leads to.
  bool may_replace(const Location& location, PosixFile* run_opened, Descriptor& old_file) {
    struct stat status;
    if (::fstatat(location.directory.get(), location.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) !=
        0) {
      return errno == ENOENT || refuse(system_failure(errno));
    }
    if (::faccessat(location.directory.get(), location.name.c_str(), W_OK, AT_EACCESS) != 0) {
      return refuse(system_failure(errno));
    }
    struct stat open_status;
    if (run_opened && S_ISREG(status.st_mode) && ::fstat(run_opened->fd(), &open_status) == 0 &&
        open_status.st_dev == status.st_dev && open_status.st_ino == status.st_ino) {
      old_file = Descriptor(::fcntl(run_opened->fd(), F_DUPFD_CLOEXEC, 0));
      if (old_file.valid()) return true;
      return refuse(system_failure(errno));
    }
    open_error_ = 0;
    auto opened = open_regular(location, O_RDONLY);
    if (!opened) {
      return open_error_ == EACCES && refuse(Failure::Kind::permissions_unreadable);
    }
    old_file = std::move(opened->fd);
    return true;
  }

  // Whether the system would let the new file be renamed over the old one
  // (`old_file`, or none): not in a directory whose entries may not be
  // removed, nor over a file that may not be removed, nor over a file
  // something is mounted on. These are the reasons the rename itself would
  // give.
  bool rename_allowed(const Location& location, const Descriptor& old_file) {
    if (entries_fixed(location) || append_only_or_immutable(old_file)) {
      return refuse(system_failure(EPERM));
    }
    if (old_file.valid() && is_mount_point(location.directory, location.name)) {
      return refuse(system_failure(EBUSY));
    }
    return true;
  }

  // Whether the directory of `location` is one whose entries may not be
  // removed or renamed: append-only or immutable.
  static bool entries_fixed(const Location& location) {
    const Descriptor directory(
        ::openat(location.directory.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return append_only_or_immutable(directory);
  }

  DurabilityCalls& calls_;
  Failure failure_;
  int open_error_ = 0;  // the error of the last open_regular() that failed on one
};

}  // namespace

int DurabilityCalls::fsync(int fd) { return ::fsync(fd); }

int DurabilityCalls::close(int fd) { return ::close(fd); }

int DurabilityCalls::renameat(int from_directory, const char* from, int to_directory,
                              const char* to) {
  return ::renameat(from_directory, from, to_directory, to);
}

std::unique_ptr<FileSystem> posix_file_system(DurabilityCalls& calls) {
  return std::make_unique<PosixFileSystem>(calls);
}

FileSystem& host_file_system() {
  static DurabilityCalls calls;
  static PosixFileSystem file_system(calls);
  return file_system;
}

}  // namespace viruvu::platform
