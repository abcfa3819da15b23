// The file system of a POSIX host: open/pread/pwrite/close, one system call
// per transfer and no stdio buffer in between.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>

#include "platform/dos_path.h"
#include "platform/file_system.h"

namespace viruvu::platform {
namespace {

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

  bool sync() override { return ::fsync(fd_) == 0; }

  bool close() override {
    if (fd_ < 0) return true;
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

int open_flags(OpenMode mode) {
  switch (mode) {
    case OpenMode::read:
      return O_RDONLY;
    case OpenMode::create_truncate:
      return O_WRONLY | O_CREAT | O_TRUNC;
    case OpenMode::update:
      return O_RDWR;
  }
  return O_RDONLY;
}

std::string random_suffix() {
  static std::mt19937 generator{std::random_device{}()};
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
  std::string suffix(6, ' ');
  for (char& c : suffix) c = kLetters[pick(generator)];
  return suffix;
}

// Makes a rename in `path`'s directory durable.
void sync_directory_of(const std::string& path) {
  const auto slash = path.find_last_of('/');
  const std::string directory = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

class PosixFileSystem final : public FileSystem {
 public:
  std::unique_ptr<File> open(const std::string& path, OpenMode mode) override {
    const int fd = ::open(host_path(path).c_str(), open_flags(mode) | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    return std::make_unique<PosixFile>(fd);
  }

  std::optional<std::string> create_unique(const std::string& prefix) override {
    for (int attempt = 0; attempt < 100; ++attempt) {
      const std::string path = prefix + random_suffix();
      const int fd = ::open(host_path(path).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd >= 0) {
        ::close(fd);
        return path;
      }
      if (errno != EEXIST) return std::nullopt;
    }
    return std::nullopt;
  }

  bool replace(const std::string& from, const std::string& to) override {
    const std::string host_from = host_path(from);
    const std::string host_to = host_path(to);
    struct stat old_file;
    if (::stat(host_to.c_str(), &old_file) == 0 &&
        ::chmod(host_from.c_str(), old_file.st_mode & 07777) != 0) {
      return false;
    }
    if (::rename(host_from.c_str(), host_to.c_str()) != 0) return false;
    sync_directory_of(host_to);
    return true;
  }

  bool remove(const std::string& path) override { return ::unlink(host_path(path).c_str()) == 0; }
};

}  // namespace

FileSystem& host_file_system() {
  static PosixFileSystem file_system;
  return file_system;
}

}  // namespace viruvu::platform
