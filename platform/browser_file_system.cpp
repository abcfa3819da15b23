// The file system of the browser build: emscripten's file system held in
// memory, which the page fills with the user's files before a run and
// empties after it. It holds folders and regular files and nothing else:
// no owners, modes, ACLs, attributes or links to keep, and no disk to
// flush. A read is one pread, a write pwrite carried on until whole or
// failed; a file is replaced by writing a temporary file beside it and
// renaming that over it. The page's standard streams carry word lists
// through temporary files of their own in /tmp (stream_copy.h), unlinked
// as soon as they are made.

#include <dirent.h>
#include <emscripten.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <utility>

#include "platform/dos_path.h"
#include "platform/file_system.h"
#include "platform/posix_directory_names.h"
#include "platform/stream_copy.h"
#include "platform/temporary_name.h"
#include "platform/whole_write.h"

namespace viruvu::platform {
namespace {

std::string system_reason(int error) { return std::strerror(error); }

class BrowserFile final : public File {
 public:
  explicit BrowserFile(int fd) : fd_(fd) {}
  ~BrowserFile() override { close(); }
  BrowserFile(const BrowserFile&) = delete;
  BrowserFile& operator=(const BrowserFile&) = delete;

  Transfer read_at(std::uint64_t offset, std::span<std::uint8_t> buffer) override {
    return result(::pread(fd_, buffer.data(), buffer.size(), static_cast<off_t>(offset)));
  }

  Transfer write_at(std::uint64_t offset, std::span<const std::uint8_t> data) override {
    return whole_write(offset, data, [&](std::uint64_t at, std::span<const std::uint8_t> rest) {
      return result(::pwrite(fd_, rest.data(), rest.size(), static_cast<off_t>(at)));
    });
  }

  Failure failure() const override { return failure_; }
  std::optional<std::uint64_t> length_when_opened() const override { return length_; }
  void opened_holding(std::uint64_t length) { length_ = length; }
  std::optional<FileIdentity> identity() const override {
    struct stat status;
    if (::fstat(fd_, &status) != 0) return std::nullopt;
    return FileIdentity{.device = static_cast<std::uint64_t>(status.st_dev),
                        .file = static_cast<std::uint64_t>(status.st_ino)};
  }

  void close() {
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  }

 private:
  Transfer result(ssize_t moved) {
    if (moved >= 0) return Transfer{.bytes = static_cast<std::size_t>(moved)};
    failure_ = system_reason(errno);
    return Transfer{.positioned = errno != EINVAL, .error = true};
  }

  int fd_;
  std::optional<std::uint64_t> length_;
  std::string failure_;
};

// Up to `size` bytes of the page's standard input, fewer at its end.
EM_JS(std::size_t, viruvu_read_input, (std::uint8_t * block, std::size_t size), {
  const streams = viruvuHost.streams;
  let got = 0;
  for (let byte; got < size && (byte = streams.readChar()) >= 0; ++got) HEAPU8[block + got] = byte;
  return got;
});

EM_JS(void, viruvu_write_output, (const std::uint8_t* bytes, std::size_t size),
      { viruvuHost.streams.print(1, HEAPU8.slice(bytes, bytes + size)); });

// A file of its own in /tmp that no name leads to once it is made. Null,
// with the reason in `failure`, when none can be made.
std::unique_ptr<File> held_file(Failure& failure) {
  for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
    const std::string name = "/tmp/" + temporary_name("viruvu", NAME_MAX);
    const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    if (fd >= 0) {
      ::unlink(name.c_str());
      return std::make_unique<HeldFile>(std::make_unique<BrowserFile>(fd), "/tmp");
    }
    if (errno != EEXIST) break;
  }
  failure = Failure::of_held_copy(system_reason(errno), "/tmp");
  return nullptr;
}

// A path cut after its last slash: "a/b" is "a/" and "b", "b" is "" and
// "b".
std::pair<std::string, std::string> split_last(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return {{}, path};
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

class BrowserReplacement final : public Replacement {
 public:
  BrowserReplacement(std::string target, std::string temporary, int fd)
      : target_(std::move(target)), temporary_(std::move(temporary)), file_(fd) {}

  ~BrowserReplacement() override {
    if (committed_) return;
    file_.close();
    ::unlink(temporary_.c_str());
  }

  File& file() override { return file_; }

  bool commit() override {
    file_.close();
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
      failure_ = system_reason(errno);
      return false;
    }
    committed_ = true;
    return true;
  }

  Failure failure() const override { return failure_; }

 private:
  std::string target_;
  std::string temporary_;
  BrowserFile file_;
  bool committed_ = false;
  std::string failure_;
};

class BrowserFileSystem final : public FileSystem {
 public:
  std::unique_ptr<File> open(const std::string& path, OpenMode mode) override {
    const int fd = ::open(host_path(path).c_str(), mode == OpenMode::update ? O_RDWR : O_RDONLY);
    if (fd < 0) return fail(system_reason(errno));
    auto file = std::make_unique<BrowserFile>(fd);
    struct stat status;
    if (::fstat(fd, &status) != 0) return fail(system_reason(errno));
    if (!regular(status)) return nullptr;
    file->opened_holding(static_cast<std::uint64_t>(status.st_size));
    return file;
  }

  std::unique_ptr<Replacement> create_replacement(const std::string& path) override {
    const std::string target = host_path(path);
    struct stat status;
    if (::stat(target.c_str(), &status) != 0) {
      if (errno != ENOENT) return fail(system_reason(errno));
    } else if (!regular(status)) {
      return nullptr;
    }
    const auto [directory, name] = split_last(target);
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
      std::string temporary = directory + temporary_name(name, NAME_MAX);
      const int fd = ::open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
      if (fd >= 0) return std::make_unique<BrowserReplacement>(target, std::move(temporary), fd);
      if (errno != EEXIST) return fail(system_reason(errno));
    }
    return fail(system_reason(EEXIST));
  }

  // The page runs one run at a time: every turn comes at once.
  LockAttempt lock(const std::string& /*path*/, std::chrono::milliseconds /*wait*/) override {
    return {.lock = std::make_unique<FileLock>()};
  }

  std::unique_ptr<File> read_standard_input() override {
    auto held = held_file(failure_);
    if (!held) return nullptr;
    failure_ = copy_in(
        [](std::span<std::uint8_t> block) {
          return Received{.bytes = viruvu_read_input(block.data(), block.size()), .failure = {}};
        },
        *held);
    if (!failure_.empty()) return nullptr;
    return held;
  }

  // Nothing printed can be lost on its way to the page, nor made more
  // durable there.
  std::unique_ptr<Replacement> create_standard_output() override {
    auto held = held_file(failure_);
    if (!held) return nullptr;
    return std::make_unique<StreamOutput>(
        std::move(held),
        [](std::span<const std::uint8_t> block) {
          viruvu_write_output(block.data(), block.size());
          return Failure();
        },
        [] { return Failure(); });
  }

  std::optional<FileIdentity> identify(const std::string& path) override {
    struct stat status;
    if (::stat(host_path(path).c_str(), &status) != 0) {
      failure_ = system_reason(errno);
      return std::nullopt;
    }
    return FileIdentity{.device = static_cast<std::uint64_t>(status.st_dev),
                        .file = static_cast<std::uint64_t>(status.st_ino)};
  }

  std::vector<std::string> names_in(const std::string& directory) override {
    return names_listed(::opendir(host_path(directory).c_str()));
  }

  Failure failure() const override { return failure_; }

 private:
  std::nullptr_t fail(Failure reason) {
    failure_ = std::move(reason);
    return nullptr;
  }

  // Whether `status` is a regular file's; says why not when it is not.
  bool regular(const struct stat& status) {
    if (S_ISREG(status.st_mode)) return true;
    failure_ = S_ISDIR(status.st_mode) ? Failure::Kind::directory : Failure::Kind::not_regular;
    return false;
  }

  Failure failure_;
};

}  // namespace

FileSystem& host_file_system() {
  static BrowserFileSystem file_system;
  return file_system;
}

}  // namespace viruvu::platform
