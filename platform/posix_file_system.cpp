// The file system of a POSIX host: open/pread/pwrite, one system call per
// transfer and no stdio buffer in between. A file is replaced by writing a
// private temporary file beside it and renaming that over it.

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos_path.h"
#include "platform/file_system.h"
#include "platform/temporary_name.h"

namespace viruvu::platform {
namespace {

// A chain of symbolic links longer than this is taken to be a loop.
constexpr int kMaxLinkHops = 40;

// pread and pwrite report a position they cannot use with these.
bool is_positioning_error(int error) {
  return error == EINVAL || error == ESPIPE || error == EOVERFLOW;
}

template <typename SystemCall>
Transfer transfer(SystemCall call) {
  ssize_t moved;
  do {
    moved = call();
  } while (moved < 0 && errno == EINTR);
  if (moved < 0) return Transfer{.positioned = !is_positioning_error(errno), .error = true};
  return Transfer{.bytes = static_cast<std::size_t>(moved)};
}

class PosixFile final : public File {
 public:
  explicit PosixFile(int fd) : fd_(fd) {}
  ~PosixFile() override { close(); }

  Transfer read_at(std::uint64_t offset, std::span<std::uint8_t> buffer) override {
    return transfer(
        [&] { return ::pread(fd_, buffer.data(), buffer.size(), static_cast<off_t>(offset)); });
  }

  Transfer write_at(std::uint64_t offset, std::span<const std::uint8_t> data) override {
    return transfer(
        [&] { return ::pwrite(fd_, data.data(), data.size(), static_cast<off_t>(offset)); });
  }

  int fd() const { return fd_; }

  // False when the system reports that closing failed.
  bool close() {
    if (fd_ < 0) return true;
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// Opens `path` only if it is a regular file. O_NONBLOCK keeps the open from
// waiting for a writer when the path is a FIFO.
int open_regular(const std::string& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat status;
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// The part of `path` up to and including its last slash; empty for a bare
// name.
std::string directory_of(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Where the chain of symbolic links at `path` ends: `path` itself when it is
// no link, the last target (existing or not) when it is. Nothing for a loop
// or an unreadable link.
std::optional<std::string> follow_links(std::string path) {
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat status;
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
    std::string target(static_cast<std::size_t>(status.st_size) + 1, '\0');
    const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    if (length <= 0 || static_cast<std::size_t>(length) == target.size()) return std::nullopt;
    target.resize(static_cast<std::size_t>(length));
    path = target.front() == '/' ? target : directory_of(path) + target;
  }
  return std::nullopt;
}

// Whether a replacement may take the place of whatever stands at `target`
// (no link): nothing, or a regular file this user may write.
bool may_replace(const std::string& target) {
  struct stat status;
  if (::stat(target.c_str(), &status) != 0) return errno == ENOENT;
  return S_ISREG(status.st_mode) && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0;
}

mode_t current_umask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

// Makes a rename in the directory of `path` durable.
void sync_directory_of(const std::string& path) {
  const std::string directory = directory_of(path);
  const int fd =
      ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

class PosixReplacement final : public Replacement {
 public:
  PosixReplacement(int fd, std::string temporary, std::string target)
      : file_(fd), temporary_(std::move(temporary)), target_(std::move(target)) {}

  ~PosixReplacement() override {
    if (committed_) return;
    file_.close();
    ::unlink(temporary_.c_str());
  }

  File& file() override { return file_; }

  bool commit() override {
    if (!take_attributes_of_target() || ::fsync(file_.fd()) != 0 || !file_.close() ||
        ::rename(temporary_.c_str(), target_.c_str()) != 0) {
      return false;
    }
    committed_ = true;
    sync_directory_of(target_);
    return true;
  }

 private:
  // The old file's owner, group and mode; a new file's default mode. Only
  // the superuser may give a file away, so an ordinary user's failing chown
  // leaves the new file theirs.
  bool take_attributes_of_target() {
    struct stat old_file;
    if (::stat(target_.c_str(), &old_file) != 0) {
      return ::fchmod(file_.fd(), 0666 & ~current_umask()) == 0;
    }
    if (::fchown(file_.fd(), old_file.st_uid, old_file.st_gid) != 0 && ::geteuid() == 0) {
      return false;
    }
    return ::fchmod(file_.fd(), old_file.st_mode & 07777) == 0;
  }

  PosixFile file_;
  std::string temporary_;
  std::string target_;
  bool committed_ = false;
};

int open_flags(OpenMode mode) { return mode == OpenMode::update ? O_RDWR : O_RDONLY; }

class PosixFileSystem final : public FileSystem {
 public:
  std::unique_ptr<File> open(const std::string& path, OpenMode mode) override {
    const int fd = open_regular(host_path(path), open_flags(mode));
    if (fd < 0) return nullptr;
    return std::make_unique<PosixFile>(fd);
  }

  std::unique_ptr<Replacement> create_replacement(const std::string& path) override {
    const auto target = follow_links(host_path(path));
    if (!target || !may_replace(*target)) return nullptr;
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
      std::string temporary = temporary_name(*target);
      const int fd =
          ::open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
      if (fd >= 0) return std::make_unique<PosixReplacement>(fd, std::move(temporary), *target);
      if (errno != EEXIST) return nullptr;
    }
    return nullptr;
  }

  std::optional<FileIdentity> identify(const std::string& path) override {
    struct stat status;
    if (::stat(host_path(path).c_str(), &status) != 0) return std::nullopt;
    return FileIdentity{.device = static_cast<std::uint64_t>(status.st_dev),
                        .file = static_cast<std::uint64_t>(status.st_ino)};
  }

  std::vector<std::string> names_in(const std::string& directory) override {
    std::vector<std::string> names;
    DIR* listing = ::opendir(host_path(directory).c_str());
    if (listing == nullptr) return names;
    while (const dirent* entry = ::readdir(listing)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(listing);
    return names;
  }
};

}  // namespace

FileSystem& host_file_system() {
  static PosixFileSystem file_system;
  return file_system;
}

}  // namespace viruvu::platform
