// The file system of a Windows host: CreateFileW, and ReadFile/WriteFile at
// the offset an OVERLAPPED names, one call per transfer. A file is replaced
// by writing a temporary file beside it, which no other program may open
// meanwhile, and moving that over it with MoveFileExW. Paths go to Windows
// as they are (drive letters, backslashes, UNC), as UTF-16.

#include <windows.h>

#include <algorithm>

#include "platform/dos_path.h"
#include "platform/file_system.h"
#include "platform/temporary_name.h"
#include "platform/windows_text.h"

namespace viruvu::platform {
namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The attributes a replacement takes over from the file it replaces.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN |
                                  FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// The longest name of a file, in UTF-16 units; UTF-8 takes at least as many
// bytes, so a name of that many bytes always fits.
constexpr std::size_t kLongestName = 255;

std::wstring host(const std::string& path) { return widen(host_path(path)); }

// Where the last part of `path` begins.
std::size_t name_start(const std::wstring& path) {
  const auto separator = path.find_last_of(L"\\/:");
  return separator == std::wstring::npos ? 0 : separator + 1;
}

std::wstring name_in(const std::wstring& path) { return path.substr(name_start(path)); }

// The file `name` in the directory of `path`.
std::wstring beside(const std::wstring& path, const std::string& name) {
  return path.substr(0, name_start(path)) + widen(name);
}

// Windows reports an offset it cannot use with these.
bool is_positioning_error(DWORD error) {
  return error == ERROR_NEGATIVE_SEEK || error == ERROR_INVALID_PARAMETER || error == ERROR_SEEK;
}

OVERLAPPED at_offset(std::uint64_t offset) {
  OVERLAPPED overlapped{};
  overlapped.Offset = static_cast<DWORD>(offset);
  overlapped.OffsetHigh = static_cast<DWORD>(offset >> 32);
  return overlapped;
}

DWORD transfer_size(std::size_t size) {
  return static_cast<DWORD>(std::min<std::size_t>(size, MAXDWORD));
}

Transfer outcome(BOOL done, DWORD moved) {
  if (done) return Transfer{.bytes = moved};
  const DWORD error = ::GetLastError();
  if (error == ERROR_HANDLE_EOF) return Transfer{};
  return Transfer{.positioned = !is_positioning_error(error), .bytes = moved, .error = true};
}

class WindowsFile final : public File {
 public:
  explicit WindowsFile(HANDLE handle) : handle_(handle) {}
  ~WindowsFile() override { close(); }

  Transfer read_at(std::uint64_t offset, std::span<std::uint8_t> buffer) override {
    OVERLAPPED overlapped = at_offset(offset);
    DWORD moved = 0;
    const BOOL done =
        ::ReadFile(handle_, buffer.data(), transfer_size(buffer.size()), &moved, &overlapped);
    return outcome(done, moved);
  }

  Transfer write_at(std::uint64_t offset, std::span<const std::uint8_t> data) override {
    OVERLAPPED overlapped = at_offset(offset);
    DWORD moved = 0;
    const BOOL done =
        ::WriteFile(handle_, data.data(), transfer_size(data.size()), &moved, &overlapped);
    return outcome(done, moved);
  }

  HANDLE handle() const { return handle_; }

  // False when the system reports that closing failed.
  bool close() {
    if (handle_ == INVALID_HANDLE_VALUE) return true;
    const HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    return ::CloseHandle(handle) != 0;
  }

 private:
  HANDLE handle_;
};

// Opens an existing file only if it is a file on a disk: not a directory,
// a pipe or a device.
HANDLE open_regular(const std::wstring& path, DWORD access, DWORD share) {
  const HANDLE handle = ::CreateFileW(path.c_str(), access, share, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return handle;
  BY_HANDLE_FILE_INFORMATION information;
  if (::GetFileType(handle) != FILE_TYPE_DISK ||
      !::GetFileInformationByHandle(handle, &information) ||
      (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    ::CloseHandle(handle);
    return INVALID_HANDLE_VALUE;
  }
  return handle;
}

// Where a symbolic link at `path` leads, or `path` itself.
std::wstring follow_link(const std::wstring& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
    return path;
  }
  const HANDLE handle = ::CreateFileW(path.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return path;
  std::wstring target(MAX_PATH, L'\0');
  DWORD length = ::GetFinalPathNameByHandleW(handle, target.data(),
                                             static_cast<DWORD>(target.size()), VOLUME_NAME_DOS);
  if (length >= target.size()) {
    target.resize(length);
    length = ::GetFinalPathNameByHandleW(handle, target.data(), static_cast<DWORD>(target.size()),
                                         VOLUME_NAME_DOS);
  }
  ::CloseHandle(handle);
  if (length == 0 || length >= target.size()) return path;
  target.resize(length);
  return target;
}

// Whether a replacement may take the place of whatever stands at `target`:
// nothing, or a file without the read-only attribute, which protects a file
// from being written over as write permission does on POSIX.
bool may_replace(const std::wstring& target) {
  const DWORD attributes = ::GetFileAttributesW(target.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return ::GetLastError() == ERROR_FILE_NOT_FOUND;
  return (attributes &
          (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE | FILE_ATTRIBUTE_READONLY)) == 0;
}

class WindowsReplacement final : public Replacement {
 public:
  WindowsReplacement(HANDLE handle, std::wstring temporary, std::wstring target)
      : file_(handle), temporary_(std::move(temporary)), target_(std::move(target)) {}

  ~WindowsReplacement() override {
    if (committed_) return;
    file_.close();
    ::DeleteFileW(temporary_.c_str());
  }

  File& file() override { return file_; }

  // There is no directory to flush: MOVEFILE_WRITE_THROUGH returns only once
  // the move is on disk.
  bool commit() override {
    const DWORD old_attributes = ::GetFileAttributesW(target_.c_str());
    if (!::FlushFileBuffers(file_.handle()) || !file_.close()) return fail();
    if (old_attributes != INVALID_FILE_ATTRIBUTES &&
        !::SetFileAttributesW(temporary_.c_str(), (old_attributes & kKeptAttributes)
                                                      ? old_attributes & kKeptAttributes
                                                      : FILE_ATTRIBUTE_NORMAL)) {
      return fail();
    }
    if (!::MoveFileExW(temporary_.c_str(), target_.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      return fail();
    }
    committed_ = true;
    return true;
  }

  std::string failure() const override { return failure_; }

 private:
  bool fail() {
    failure_ = system_reason(::GetLastError());
    return false;
  }

  std::string failure_;
  WindowsFile file_;
  std::wstring temporary_;
  std::wstring target_;
  bool committed_ = false;
};

class WindowsFileSystem final : public FileSystem {
 public:
  std::unique_ptr<File> open(const std::string& path, OpenMode mode) override {
    // A file only read is shared in full, so that the spelling checker may
    // go on using it meanwhile.
    const HANDLE handle =
        mode == OpenMode::update
            ? open_regular(host(path), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ)
            : open_regular(host(path), GENERIC_READ, kShareAll);
    if (handle == INVALID_HANDLE_VALUE) return fail();
    return std::make_unique<WindowsFile>(handle);
  }

  std::unique_ptr<Replacement> create_replacement(const std::string& path) override {
    const std::wstring target = follow_link(host(path));
    if (!may_replace(target)) return fail();
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
      std::wstring temporary =
          beside(target, temporary_name(narrow(name_in(target)), kLongestName));
      const HANDLE handle = ::CreateFileW(temporary.c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                          nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
      if (handle != INVALID_HANDLE_VALUE) {
        return std::make_unique<WindowsReplacement>(handle, std::move(temporary), target);
      }
      const DWORD error = ::GetLastError();
      if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return fail();
    }
    return fail();
  }

  std::optional<FileIdentity> identify(const std::string& path) override {
    const HANDLE handle = ::CreateFileW(host(path).c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                                        FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      fail();
      return std::nullopt;
    }
    BY_HANDLE_FILE_INFORMATION information;
    const bool known = ::GetFileInformationByHandle(handle, &information) != 0;
    ::CloseHandle(handle);
    if (!known) return std::nullopt;
    return FileIdentity{.device = information.dwVolumeSerialNumber,
                        .file = (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) |
                                information.nFileIndexLow};
  }

  std::vector<std::string> names_in(const std::string& directory) override {
    std::vector<std::string> names;
    WIN32_FIND_DATAW entry;
    const HANDLE listing = ::FindFirstFileW((host(directory) + L"\\*").c_str(), &entry);
    if (listing == INVALID_HANDLE_VALUE) return names;
    do {
      const std::string name = narrow(entry.cFileName);
      if (name != "." && name != "..") names.push_back(name);
    } while (::FindNextFileW(listing, &entry));
    ::FindClose(listing);
    return names;
  }

  std::string failure() const override { return failure_; }

 private:
  std::nullptr_t fail() {
    failure_ = system_reason(::GetLastError());
    return nullptr;
  }

  std::string failure_;
};

}  // namespace

FileSystem& host_file_system() {
  static WindowsFileSystem file_system;
  return file_system;
}

}  // namespace viruvu::platform
