// The file system of a POSIX (Linux) host.
//
// Every path is walked one component at a time, from one open directory to
// the next, so that no path is too long to use and every symbolic link is
// seen before it is followed; the file at the end is then opened, created
// and renamed relative to the directory that holds it, with no window for
// the path to change meanwhile. A read is one pread, a write pwrite carried
// on until whole or failed, with no stdio buffer in between. A file is
// replaced by writing a private temporary file beside it, giving it
// everything the old file had, and renaming it over the old one.

#include "platform/posix_file_system.h"

#include <acl/libacl.h>
#include <attr/error_context.h>
#include <attr/libattr.h>
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/dos_path.h"
#include "platform/interrupt_cleanup.h"
#include "platform/temporary_name.h"
#include "platform/whole_write.h"

namespace viruvu::platform {
namespace {

// A chain of symbolic links longer than this is taken to be a loop, as the
// kernel takes it.
constexpr int kMaxLinkHops = 40;

std::string system_reason(int error) { return std::strerror(error); }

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
    return ::close(std::exchange(fd_, -1)) == 0;
  }

 private:
  int fd_ = -1;
};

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
    failure = system_reason(errno);
    return Transfer{.positioned = !is_positioning_error(errno), .error = true};
  }
  return Transfer{.bytes = static_cast<std::size_t>(moved)};
}

class PosixFile final : public File {
 public:
  explicit PosixFile(Descriptor fd) : fd_(std::move(fd)) {}

  Transfer read_at(std::uint64_t offset, std::span<std::uint8_t> buffer) override {
    return transfer(
        [&] {
          return ::pread(fd_.get(), buffer.data(), buffer.size(), static_cast<off_t>(offset));
        },
        failure_);
  }

  Transfer write_at(std::uint64_t offset, std::span<const std::uint8_t> data) override {
    return whole_write(offset, data, [&](std::uint64_t at, std::span<const std::uint8_t> rest) {
      return transfer(
          [&] { return ::pwrite(fd_.get(), rest.data(), rest.size(), static_cast<off_t>(at)); },
          failure_);
    });
  }

  std::string failure() const override { return failure_; }

  int fd() const { return fd_.get(); }
  bool close() { return fd_.close(); }

 private:
  Descriptor fd_;
  std::string failure_;
};

// A path cut before its last component: "a/b/c" is "a/b/" and "c", "/c" is
// "/" and "c", "c" is "" and "c".
std::pair<std::string_view, std::string_view> split_last(std::string_view path) {
  const auto slash = path.rfind('/');
  if (slash == std::string_view::npos) return {{}, path};
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// A name in an open directory: where a file is, or is to be made.
struct Location {
  Descriptor directory;  // opened with O_PATH: a place to start from
  std::string name;      // one component, never a symbolic link
};

// Walks paths one component at a time. Each component is first opened as
// itself (O_PATH | O_NOFOLLOW); a symbolic link is followed only when the
// rule for shared directories allows it: a link in a sticky, world-writable
// directory (such as /tmp) only when it belongs to the user running the
// program or to the directory's owner. That is the kernel's own
// fs.protected_symlinks rule, applied here whatever the machine's setting,
// so that no other user can plant a link that makes the program read or
// replace a file they could not reach themselves.
class PathWalk {
 public:
  // The directory at `path`.
  std::optional<Descriptor> directory(std::string_view path) { return enter(AT_FDCWD, path); }

  // Where the file at `path` is, or is to be made: the directory that holds
  // it and its name there, with any links in its place followed.
  std::optional<Location> file(std::string_view path) {
    auto [directory_part, name] = split_last(path);
    auto directory = enter(AT_FDCWD, directory_part);
    std::string target;
    while (directory) {
      if (name.empty() || name == "." || name == "..") return fail(EISDIR);
      Descriptor entry(
          ::openat(directory->get(), std::string(name).c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
      if (!entry.valid() && errno == ENOENT)
        return Location{std::move(*directory), std::string(name)};
      const auto link = link_target(*directory, entry);
      if (!link) return std::nullopt;
      if (link->empty()) return Location{std::move(*directory), std::string(name)};
      target = *link;
      std::tie(directory_part, name) = split_last(target);
      directory = enter(directory->get(), directory_part);
    }
    return std::nullopt;
  }

  const std::string& failure() const { return failure_; }

 private:
  std::nullopt_t fail(int error) {
    failure_ = system_reason(error);
    return std::nullopt;
  }

  // The directory at `path`, relative to `from` unless it is absolute.
  std::optional<Descriptor> enter(int from, std::string_view path) {
    Descriptor current(
        ::openat(from, path.starts_with('/') ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!current.valid()) return fail(errno);
    while (!path.empty()) {
      const auto slash = path.find('/');
      const std::string_view component = path.substr(0, slash);
      path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
      if (component.empty() || component == ".") continue;
      auto next = step(current, std::string(component));
      if (!next) return std::nullopt;
      current = std::move(*next);
    }
    return current;
  }

  // Into the subdirectory `name` of `directory`, through a link if it is one.
  std::optional<Descriptor> step(const Descriptor& directory, const std::string& name) {
    Descriptor entry(::openat(directory.get(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    const auto link = link_target(directory, entry);
    if (!link) return std::nullopt;
    if (!link->empty()) return enter(directory.get(), *link);
    struct stat status;
    if (::fstat(entry.get(), &status) != 0) return fail(errno);
    if (!S_ISDIR(status.st_mode)) return fail(ENOTDIR);
    return entry;
  }

  // What the link `entry` of `directory` leads to; empty when `entry` is no
  // link; nothing, after saying why, when it cannot or may not be followed.
  std::optional<std::string> link_target(const Descriptor& directory, const Descriptor& entry) {
    struct stat status;
    if (!entry.valid() || ::fstat(entry.get(), &status) != 0) return fail(errno);
    if (!S_ISLNK(status.st_mode)) return std::string();
    if (!may_follow(directory, status)) {
      failure_ =
          "a symbolic link in a shared directory that belongs to someone else is not followed";
      return std::nullopt;
    }
    if (++hops_ > kMaxLinkHops) return fail(ELOOP);
    std::string target(PATH_MAX, '\0');
    for (;;) {
      const ssize_t length = ::readlinkat(entry.get(), "", target.data(), target.size());
      if (length < 0) return fail(errno);
      if (static_cast<std::size_t>(length) < target.size()) {
        target.resize(static_cast<std::size_t>(length));
        return target.empty() ? fail(ENOENT) : std::optional(target);
      }
      target.resize(target.size() * 2);
    }
  }

  static bool may_follow(const Descriptor& directory, const struct stat& link) {
    struct stat status;
    if (::fstat(directory.get(), &status) != 0) return false;
    const bool shared = (status.st_mode & S_ISVTX) != 0 && (status.st_mode & S_IWOTH) != 0;
    return !shared || link.st_uid == ::geteuid() || link.st_uid == status.st_uid;
  }

  int hops_ = 0;
  std::string failure_;
};

mode_t current_umask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

std::string user_named(uid_t uid) {
  const passwd* user = ::getpwuid(uid);
  const std::string number = std::to_string(uid);
  return user ? std::string(user->pw_name) + " (" + number + ")" : number;
}

std::string group_named(gid_t gid) {
  const group* group = ::getgrgid(gid);
  const std::string number = std::to_string(gid);
  return group ? std::string(group->gr_name) + " (" + number + ")" : number;
}

// Collects the first message the attribute and ACL copies report.
struct CopyErrors {
  error_context context{record, nullptr, nullptr};
  std::string first;

  static void record(error_context* context, const char* format, ...) {
    const int error = errno;
    auto* errors = reinterpret_cast<CopyErrors*>(context);
    if (!errors->first.empty()) return;
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    errors->first = std::string(text) + ": " + system_reason(error);
  }
};

class PosixReplacement final : public Replacement {
 public:
  // `old_file` is the file to replace, open for reading, or none for a new
  // file.
  PosixReplacement(Location target, std::string temporary, Descriptor file, Descriptor old_file,
                   DurabilityCalls& calls)
      : target_(std::move(target)),
        temporary_(std::move(temporary)),
        file_(std::move(file)),
        old_file_(std::move(old_file)),
        calls_(calls),
        ticket_(remember_temporary(target_.directory.get(), temporary_)) {}

  ~PosixReplacement() override {
    const SignalsHeldBack held;
    if (!committed_) {
      file_.close();
      ::unlinkat(target_.directory.get(), temporary_.c_str(), 0);
    }
    forget_temporary(ticket_);
  }

  File& file() override { return file_; }

  // The old file's owner and group, or the group alone when only the
  // superuser could give the file to its owner. False, after saying why,
  // when the new file would not have both: the old file's owner or group
  // would lose it.
  bool keep_owner() {
    struct stat old;
    if (::fstat(old_file_.get(), &old) != 0) return fail(errno);
    if (::fchown(file_.fd(), old.st_uid, old.st_gid) != 0) {
      ::fchown(file_.fd(), static_cast<uid_t>(-1), old.st_gid);
    }
    struct stat now;
    if (::fstat(file_.fd(), &now) != 0) return fail(errno);
    if (now.st_uid != old.st_uid) {
      failure_ = "its owner, " + user_named(old.st_uid) +
                 ", cannot be kept; only that user or the superuser may replace it";
      return false;
    }
    if (now.st_gid != old.st_gid) {
      failure_ = "its group, " + group_named(old.st_gid) +
                 ", cannot be kept; only a member of that group or the superuser may replace it";
      return false;
    }
    return true;
  }

  bool commit() override {
    if (!take_permissions() || !take_attributes()) return false;
    if (calls_.fsync(file_.fd()) != 0 || !file_.close()) return fail(errno);
    const int directory = target_.directory.get();
    if (calls_.renameat(directory, temporary_.c_str(), directory, target_.name.c_str()) != 0) {
      return fail(errno);
    }
    committed_ = true;
    sync_directory();
    return true;
  }

  std::string failure() const override { return failure_; }

 private:
  bool fail(int error) {
    failure_ = system_reason(error);
    return false;
  }

  // The mode and access control list of the old file; a new file gets the
  // default mode. The mode is set last so that the set-user-ID, set-group-ID
  // and sticky bits, which no ACL carries, are kept too.
  bool take_permissions() {
    if (!old_file_.valid())
      return ::fchmod(file_.fd(), 0666 & ~current_umask()) == 0 || fail(errno);
    CopyErrors errors;
    if (::perm_copy_fd(target_.name.c_str(), old_file_.get(), temporary_.c_str(), file_.fd(),
                       &errors.context) != 0) {
      failure_ = "its access control list cannot be kept: " + errors.first;
      return false;
    }
    struct stat old;
    if (::fstat(old_file_.get(), &old) != 0 || ::fchmod(file_.fd(), old.st_mode & 07777) != 0) {
      return fail(errno);
    }
    return true;
  }

  // The old file's extended attributes, as the system's rules for copying
  // them say (/etc/xattr.conf): ACLs are the permissions' part, and a few
  // attributes only the kernel may write are left to it. A file system
  // without extended attributes has none to copy.
  bool take_attributes() {
    if (!old_file_.valid()) return true;
    CopyErrors errors;
    if (::attr_copy_fd(target_.name.c_str(), old_file_.get(), temporary_.c_str(), file_.fd(),
                       ::attr_copy_check_permissions, &errors.context) != 0) {
      failure_ = "its extended attributes cannot be kept: " + errors.first;
      return false;
    }
    return true;
  }

  // Makes the rename durable. The new file is in place already, so a
  // directory that cannot be flushed changes nothing the run can undo.
  void sync_directory() {
    const Descriptor directory(
        ::openat(target_.directory.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.valid()) calls_.fsync(directory.get());
  }

  Location target_;
  std::string temporary_;
  PosixFile file_;
  Descriptor old_file_;
  DurabilityCalls& calls_;
  int ticket_;
  bool committed_ = false;
  std::string failure_;
};

int open_flags(OpenMode mode) { return mode == OpenMode::update ? O_RDWR : O_RDONLY; }

// The longest name the directory takes.
std::size_t longest_name(const Descriptor& directory) {
  const long longest = ::fpathconf(directory.get(), _PC_NAME_MAX);
  return longest > 0 ? static_cast<std::size_t>(longest) : NAME_MAX;
}

class PosixFileSystem final : public FileSystem {
 public:
  explicit PosixFileSystem(DurabilityCalls& calls) : calls_(calls) {}

  std::unique_ptr<File> open(const std::string& path, OpenMode mode) override {
    PathWalk walk;
    const auto location = walk.file(host_path(path));
    if (!location) return fail(walk.failure());
    auto fd = open_regular(*location, open_flags(mode));
    if (!fd) return nullptr;
    return std::make_unique<PosixFile>(std::move(*fd));
  }

  std::unique_ptr<Replacement> create_replacement(const std::string& path) override {
    PathWalk walk;
    auto location = walk.file(host_path(path));
    if (!location) return fail(walk.failure());
    Descriptor old_file;
    if (!may_replace(*location, old_file)) return nullptr;

    const bool replaces = old_file.valid();
    auto replacement = new_replacement(std::move(*location), std::move(old_file));
    if (!replacement) return nullptr;
    if (replaces && !replacement->keep_owner()) return fail(replacement->failure());
    return replacement;
  }

  std::optional<FileIdentity> identify(const std::string& path) override {
    PathWalk walk;
    const auto location = walk.file(host_path(path));
    struct stat status;
    if (!location || ::fstatat(location->directory.get(), location->name.c_str(), &status,
                               AT_SYMLINK_NOFOLLOW) != 0) {
      failure_ = location ? system_reason(errno) : walk.failure();
      return std::nullopt;
    }
    return FileIdentity{.device = static_cast<std::uint64_t>(status.st_dev),
                        .file = static_cast<std::uint64_t>(status.st_ino)};
  }

  std::vector<std::string> names_in(const std::string& directory) override {
    std::vector<std::string> names;
    PathWalk walk;
    const auto place = walk.directory(host_path(directory));
    if (!place) return names;
    const int fd = ::openat(place->get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* listing = fd < 0 ? nullptr : ::fdopendir(fd);
    if (listing == nullptr) {
      if (fd >= 0) ::close(fd);
      return names;
    }
    while (const dirent* entry = ::readdir(listing)) {
      const std::string_view name = entry->d_name;
      if (name != "." && name != "..") names.emplace_back(name);
    }
    ::closedir(listing);
    return names;
  }

  std::string failure() const override { return failure_; }

 private:
  // A private temporary file beside `target`, under a name no file has yet;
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
        return fail(system_reason(errno));
      }
      return std::make_unique<PosixReplacement>(std::move(target), std::move(temporary),
                                                std::move(fd), std::move(old_file), calls_);
    }
    return fail(system_reason(EEXIST));
  }

  std::nullptr_t fail(std::string reason) {
    failure_ = std::move(reason);
    return nullptr;
  }
  bool refuse(std::string reason) {
    failure_ = std::move(reason);
    return false;
  }

  // Opens the file at `location` only if it is a regular file. O_NONBLOCK
  // keeps the open from waiting for a writer when it is a FIFO.
  std::optional<Descriptor> open_regular(const Location& location, int flags) {
    Descriptor fd(::openat(location.directory.get(), location.name.c_str(),
                           flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat status;
    if (!fd.valid() || ::fstat(fd.get(), &status) != 0) {
      fail(system_reason(errno));
      return std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) {
      fail(S_ISDIR(status.st_mode) ? system_reason(EISDIR) : "not a regular file");
      return std::nullopt;
    }
    if (::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK) != 0) {
      fail(system_reason(errno));
      return std::nullopt;
    }
    return fd;
  }

  // Whether a replacement may take the place of what stands at `location`:
  // nothing, or a regular file the user may write. An existing file is
  // opened for reading into `old_file`, for the new file to take its owner,
  // permissions and attributes from.
  bool may_replace(const Location& location, Descriptor& old_file) {
    struct stat status;
    if (::fstatat(location.directory.get(), location.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) !=
        0) {
      return errno == ENOENT || refuse(system_reason(errno));
    }
    if (::faccessat(location.directory.get(), location.name.c_str(), W_OK, AT_EACCESS) != 0) {
      return refuse(system_reason(errno));
    }
    auto opened = open_regular(location, O_RDONLY);
    if (!opened) {
      if (errno == EACCES) refuse("it cannot be read, so its permissions could not be kept");
      return false;
    }
    old_file = std::move(*opened);
    return true;
  }

  DurabilityCalls& calls_;
  std::string failure_;
};

}  // namespace

int DurabilityCalls::fsync(int fd) { return ::fsync(fd); }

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
