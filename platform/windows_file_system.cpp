// The file system of a Windows host: CreateFileW, and ReadFile/WriteFile at
// the offset SetFilePointerEx moved to (an OVERLAPPED offset costs Wine
// fifty times as much a call). A file is replaced by writing a temporary
// file beside it, which no other program may open meanwhile, and swapping
// that in with ReplaceFileW, which keeps the old file's ACL and alternate
// data streams, and a rename over the old name; a new file is moved into
// place.
// Paths go to Windows as they are (drive letters, backslashes, UNC), as
// UTF-16, and in their \\?\ form when they are too long for MAX_PATH.
// The standard streams carry word lists through temporary files of their
// own (windows_standard_streams.h).

#include "platform/windows_file_system.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/command_line.h"
#include "platform/dos_path.h"
#include "platform/temporary_name.h"
#include "platform/whole_write.h"
#include "platform/windows_long_path.h"
#include "platform/windows_standard_streams.h"
#include "platform/windows_text.h"
#include "platform/windows_turn.h"

namespace viruvu::platform {
namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The attributes a replacement takes over from the file it replaces. The
// archive bit is not among them: the new file always gets it, since it has
// changed and a backup that clears the bit must see it again.
constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// The longest name of a file, in UTF-16 units; UTF-8 takes at least as many
// bytes, so a name of that many bytes always fits.
constexpr std::size_t kLongestName = 255;

// The refusals the file system makes on its own account, where no call of
// the system failed.
constexpr Failure::Kind kDirectory = Failure::Kind::directory;
constexpr Failure::Kind kDevice = Failure::Kind::device;
constexpr Failure::Kind kReadOnly = Failure::Kind::read_only;

std::wstring host(const std::string& path) { return long_path_form(widen(host_path(path))); }

// Where the last part of `path` begins.
std::size_t name_start(const std::wstring& path) {
  const auto separator = path.find_last_of(L"\\/:");
  return separator == std::wstring::npos ? 0 : separator + 1;
}

std::wstring name_in(const std::wstring& path) { return path.substr(name_start(path)); }

// A file in the directory of `path` under a temporary name taken from the
// name of `path`, which may make the path too long for MAX_PATH.
std::wstring temporary_beside(const std::wstring& path) {
  return long_path_form(path.substr(0, name_start(path)) +
                        widen(temporary_name(narrow(name_in(path)), kLongestName)));
}

// Such a file that does not exist yet; nothing when every name tried
// exists.
std::wstring unused_name_beside(const std::wstring& path) {
  for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
    std::wstring name = temporary_beside(path);
    if (::GetFileAttributesW(name.c_str()) == INVALID_FILE_ATTRIBUTES &&
        ::GetLastError() == ERROR_FILE_NOT_FOUND) {
      return name;
    }
  }
  return {};
}

// Whether Windows takes `path` for a device (NUL, CON, COM1, or any path
// in \\.\ form): GetFullPathNameW says so by the \\.\ it gives.
bool names_a_device(const std::wstring& path) {
  std::array<wchar_t, MAX_PATH> full{};
  const DWORD length =
      ::GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  return length > 4 && length < full.size() && std::wstring_view(full.data(), 4) == L"\\\\.\\";
}

// Why the file at `path` could not be opened, which failed with `error`.
Failure open_failure(const std::wstring& path, DWORD error) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return kDirectory;
  }
  return system_reason(error);
}

// Windows reports an offset it cannot use with these.
bool is_positioning_error(DWORD error) {
  return error == ERROR_NEGATIVE_SEEK || error == ERROR_INVALID_PARAMETER || error == ERROR_SEEK;
}

DWORD transfer_size(std::size_t size) {
  return static_cast<DWORD>(std::min<std::size_t>(size, MAXDWORD));
}

// The identity of the file `handle` has open; nothing, with the error in
// GetLastError(), when Windows cannot tell it.
std::optional<FileIdentity> identity_of_handle(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION information;
  if (!::GetFileInformationByHandle(handle, &information)) return std::nullopt;
  return FileIdentity{.device = information.dwVolumeSerialNumber,
                      .file = (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) |
                              information.nFileIndexLow};
}

class WindowsFile final : public File {
 public:
  explicit WindowsFile(HANDLE handle) : handle_(handle) {}
  ~WindowsFile() override { close(); }

  Transfer read_at(std::uint64_t offset, std::span<std::uint8_t> buffer) override {
    if (!seek(offset)) return outcome(FALSE, 0);
    DWORD moved = 0;
    const BOOL done =
        ::ReadFile(handle_, buffer.data(), transfer_size(buffer.size()), &moved, nullptr);
    return outcome(done, moved);
  }

  Transfer write_at(std::uint64_t offset, std::span<const std::uint8_t> data) override {
    return whole_write(offset, data, [&](std::uint64_t at, std::span<const std::uint8_t> rest) {
      if (!seek(at)) return outcome(FALSE, 0);
      DWORD moved = 0;
      const BOOL done =
          ::WriteFile(handle_, rest.data(), transfer_size(rest.size()), &moved, nullptr);
      return outcome(done, moved);
    });
  }

  HANDLE handle() const { return handle_; }

  // The error of the last transfer that failed, or 0.
  DWORD last_error() const { return last_error_; }

  Failure failure() const override {
    return last_error_ != 0 ? Failure(system_reason(last_error_)) : Failure();
  }
  std::optional<std::uint64_t> length_when_opened() const override { return length_; }
  void opened_holding(std::uint64_t length) { length_ = length; }
  std::optional<FileIdentity> identity() const override { return identity_of_handle(handle_); }

  // False when the system reports that closing failed.
  bool close() {
    if (handle_ == INVALID_HANDLE_VALUE) return true;
    const HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    return ::CloseHandle(handle) != 0;
  }

 private:
  // Moves the file's own position to `offset`, where the next transfer
  // begins. The handle is the object's alone, used by one thread.
  bool seek(std::uint64_t offset) {
    LARGE_INTEGER at;
    at.QuadPart = static_cast<LONGLONG>(offset);
    return ::SetFilePointerEx(handle_, at, nullptr, FILE_BEGIN) != 0;
  }

  Transfer outcome(BOOL done, DWORD moved) {
    if (done) return Transfer{.bytes = moved};
    const DWORD error = ::GetLastError();
    if (error == ERROR_HANDLE_EOF) return Transfer{};
    last_error_ = error;
    return Transfer{.positioned = !is_positioning_error(error), .bytes = moved, .error = true};
  }

  HANDLE handle_;
  DWORD last_error_ = 0;
  std::optional<std::uint64_t> length_;
};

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

// The long form of `path` (no 8.3 names) where it exists, or `path`.
std::wstring long_name(const std::wstring& path) {
  std::wstring long_form(MAX_PATH, L'\0');
  DWORD length =
      ::GetLongPathNameW(path.c_str(), long_form.data(), static_cast<DWORD>(long_form.size()));
  if (length >= long_form.size()) {
    long_form.resize(length);
    length =
        ::GetLongPathNameW(path.c_str(), long_form.data(), static_cast<DWORD>(long_form.size()));
  }
  if (length == 0 || length >= long_form.size()) return path;
  long_form.resize(length);
  return long_form;
}

// Why a replacement may not take the place of whatever stands at `target`,
// or nothing when it may: when there is nothing there, or a file without
// the read-only attribute, which protects a file from being written over as
// write permission does on POSIX.
Failure refusal(const std::wstring& target) {
  if (names_a_device(target)) return kDevice;
  const DWORD attributes = ::GetFileAttributesW(target.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = ::GetLastError();
    return error == ERROR_FILE_NOT_FOUND ? Failure() : Failure(system_reason(error));
  }
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return kDirectory;
  if ((attributes & FILE_ATTRIBUTE_DEVICE) != 0) return kDevice;
  if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) return kReadOnly;
  return {};
}

class WindowsReplacement final : public Replacement {
 public:
  WindowsReplacement(ReplaceCalls& calls, HANDLE handle, std::wstring temporary,
                     std::wstring target)
      : calls_(calls),
        file_(handle),
        temporary_(std::move(temporary)),
        target_(std::move(target)) {}

  ~WindowsReplacement() override {
    if (committed_) return;
    file_.close();
    ::DeleteFileW(temporary_.c_str());
  }

  File& file() override { return file_; }

  bool commit() override {
    if (!::FlushFileBuffers(file_.handle()) || !file_.close()) return fail(::GetLastError());
    const DWORD old_attributes = ::GetFileAttributesW(target_.c_str());
    if (old_attributes == INVALID_FILE_ATTRIBUTES && ::GetLastError() != ERROR_FILE_NOT_FOUND) {
      return fail(::GetLastError());
    }
    const bool replaces = old_attributes != INVALID_FILE_ATTRIBUTES;
    const DWORD kept = replaces ? old_attributes & kKeptAttributes : 0;
    if (!::SetFileAttributesW(temporary_.c_str(), kept | FILE_ATTRIBUTE_ARCHIVE)) {
      return fail(::GetLastError());
    }
    committed_ = replaces ? swap_in() : move_in();
    return committed_;
  }

  // Why commit() or a write to file() failed.
  Failure failure() const override {
    if (!failure_.empty()) return failure_;
    return file_.failure();
  }

 private:
  // A new file: moved into place, the move written through to disk before
  // it returns. A file another program made there meanwhile is not
  // overwritten.
  bool move_in() {
    return ::MoveFileExW(temporary_.c_str(), target_.c_str(), MOVEFILE_WRITE_THROUGH) ||
           fail(::GetLastError());
  }

  // An existing file: swapped for the new one, which takes the old one's
  // ACL and streams from ReplaceFileW. ReplaceFileW may swap them as two
  // renames (Wine does), with a moment between in which the name is
  // missing, so it works on a second name of the old file, a hard link
  // beside it; that name, now the new file, is then renamed over the old
  // one in one step. Windows renames nothing over a file that is open, even
  // shared (a spelling checker reading it), and not every file system has
  // hard links (FAT): then ReplaceFileW swaps the new file in itself.
  bool swap_in() {
    if (!removable(target_)) return fail(::GetLastError());
    const std::wstring second_name = unused_name_beside(target_);
    if (second_name.empty()) return fail(ERROR_FILE_EXISTS);
    if (!calls_.link(second_name.c_str(), target_.c_str())) {
      return replace(target_, temporary_);
    }
    bool swapped = replace(second_name, temporary_);
    if (swapped && !::MoveFileExW(second_name.c_str(), target_.c_str(),
                                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      const DWORD error = ::GetLastError();
      swapped = error == ERROR_ACCESS_DENIED ? replace(target_, second_name) : fail(error);
    }
    if (!swapped) ::DeleteFileW(second_name.c_str());
    return swapped;
  }

  // Whether `path` may be removed: not while another program holds it open
  // without sharing that, which ReplaceFileW would meet half-way. False,
  // with the error in GetLastError(), when it may not.
  static bool removable(const std::wstring& path) {
    const HANDLE handle =
        ::CreateFileW(path.c_str(), DELETE, kShareAll, nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    ::CloseHandle(handle);
    return true;
  }

  // Swaps `replacement` in for `replaced` by ReplaceFileW, the old file
  // moved aside under a backup name and removed once the new one is in its
  // place. Each way ReplaceFileW can fail leaves the old file under the name
  // `replaced`: with a backup name, every failure but one leaves both files
  // as they were, and that one (ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) leaves
  // the old file under the backup name, from which it is moved back.
  bool replace(const std::wstring& replaced, const std::wstring& replacement) {
    const std::wstring backup = unused_name_beside(target_);
    if (backup.empty()) return fail(ERROR_FILE_EXISTS);
    if (calls_.replace(replaced.c_str(), replacement.c_str(), backup.c_str())) {
      ::DeleteFileW(backup.c_str());
      return true;
    }
    const DWORD error = ::GetLastError();
    if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2 &&
        !::MoveFileExW(backup.c_str(), replaced.c_str(), MOVEFILE_WRITE_THROUGH)) {
      // Should the old file not go back, the new one, complete, takes the
      // name rather than leave it empty.
      ::MoveFileExW(replacement.c_str(), replaced.c_str(), MOVEFILE_WRITE_THROUGH);
    }
    return fail(error);
  }

  bool fail(DWORD error) {
    failure_ = system_reason(error);
    return false;
  }

  ReplaceCalls& calls_;
  std::string failure_;
  WindowsFile file_;
  std::wstring temporary_;
  std::wstring target_;
  bool committed_ = false;
};

class WindowsFileSystem final : public FileSystem {
 public:
  explicit WindowsFileSystem(ReplaceCalls& calls) : calls_(calls) {}

  std::unique_ptr<File> open(const std::string& path, OpenMode mode) override {
    if (refuses_quote(path)) return nullptr;
    // A file only read is shared in full, so that the spelling checker may
    // go on using it meanwhile.
    const std::wstring name = host(path);
    if (names_a_device(name)) return fail(kDevice);
    const HANDLE handle =
        mode == OpenMode::update
            ? ::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)
            : ::CreateFileW(name.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return fail(open_failure(name, ::GetLastError()));
    auto file = std::make_unique<WindowsFile>(handle);
    // Only a file on a disk: not a directory, a pipe or a device.
    BY_HANDLE_FILE_INFORMATION information;
    if (::GetFileType(handle) != FILE_TYPE_DISK) return fail(kDevice);
    if (!::GetFileInformationByHandle(handle, &information)) {
      return fail(system_reason(::GetLastError()));
    }
    if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return fail(kDirectory);
    file->opened_holding(std::uint64_t{information.nFileSizeHigh} << 32 | information.nFileSizeLow);
    return file;
  }

  std::unique_ptr<Replacement> create_replacement(const std::string& path) override {
    if (refuses_quote(path)) return nullptr;
    const std::wstring target = follow_link(host(path));
    if (Failure refused = refusal(target); !refused.empty()) return fail(std::move(refused));
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
      std::wstring temporary = temporary_beside(target);
      const HANDLE handle = ::CreateFileW(temporary.c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                          nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
      if (handle != INVALID_HANDLE_VALUE) {
        return std::make_unique<WindowsReplacement>(calls_, handle, std::move(temporary), target);
      }
      const DWORD error = ::GetLastError();
      if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
        return fail(system_reason(error));
      }
    }
    return fail(system_reason(ERROR_FILE_EXISTS));
  }

  std::optional<FileIdentity> identify(const std::string& path) override {
    return identity_at(host(path));
  }

  std::vector<std::string> names_in(const std::string& directory) override {
    std::vector<std::string> names;
    WIN32_FIND_DATAW entry;
    const std::wstring pattern = long_path_form(widen(host_path(directory)) + L"\\*");
    const HANDLE listing = ::FindFirstFileW(pattern.c_str(), &entry);
    if (listing == INVALID_HANDLE_VALUE) return names;
    do {
      const std::string name = narrow(entry.cFileName);
      if (name != "." && name != "..") names.push_back(name);
    } while (::FindNextFileW(listing, &entry));
    ::FindClose(listing);
    return names;
  }

  // The turn is a named mutex (windows_turn.h), the same for every path to
  // the file and every case of its name: Windows renames nothing over a
  // file that is open, so no lock is held on the file itself.
  LockAttempt lock(const std::string& path, std::chrono::milliseconds wait) override {
    if (refuses_quote(path)) return {};
    const std::wstring target = follow_link(host(path));
    // What no replacement may take the place of, no turn is taken for.
    if (Failure refused = refusal(target); !refused.empty()) {
      fail(std::move(refused));
      return {};
    }
    const std::wstring full = full_path(long_name(target));
    const auto directory = identity_at(full.substr(0, name_start(full)));
    if (!directory) return {};
    const auto name = turn_name(*directory, name_in(full));
    if (!name) {
      fail({Failure::Kind::not_lockable, "no checksum could be made to name its lock"});
      return {};
    }
    return take_turn(*name, wait, failure_);
  }

  std::unique_ptr<File> read_standard_input() override {
    return read_handle(::GetStdHandle(STD_INPUT_HANDLE), failure_);
  }

  std::unique_ptr<Replacement> create_standard_output() override {
    return handle_output(::GetStdHandle(STD_OUTPUT_HANDLE), failure_);
  }

  // Only a file on a disk has a name that can lead to it; a pipe or a
  // console window has none.
  bool is_standard_stream(const std::string& path, StandardStream stream) override {
    const HANDLE handle =
        ::GetStdHandle(stream == StandardStream::input ? STD_INPUT_HANDLE : STD_OUTPUT_HANDLE);
    if (::GetFileType(handle) != FILE_TYPE_DISK) return false;
    const auto named = identify(path);
    return named && named == identity_of(handle);
  }

  Failure failure() const override { return failure_; }

 private:
  std::nullptr_t fail(Failure reason) {
    failure_ = std::move(reason);
    return nullptr;
  }

  // The identity of the file or directory at `path`; nothing, after saying
  // why, when there is none.
  std::optional<FileIdentity> identity_at(const std::wstring& path) {
    const HANDLE handle = ::CreateFileW(path.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                                        FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      fail(system_reason(::GetLastError()));
      return std::nullopt;
    }
    auto identity = identity_of(handle);
    ::CloseHandle(handle);
    return identity;
  }

  // The identity of the file `handle` has open; nothing, after saying why,
  // when Windows cannot tell it.
  std::optional<FileIdentity> identity_of(HANDLE handle) {
    const auto identity = identity_of_handle(handle);
    if (!identity) fail(system_reason(::GetLastError()));
    return identity;
  }

  // A path that holds a quote, which Windows would refuse as an invalid
  // name, is refused with the path its user meant, so that the reason can
  // say how to type it.
  bool refuses_quote(const std::string& path) {
    auto meant = path_before_kept_quote(path);
    if (meant) fail({Failure::Kind::quote_kept, std::move(*meant)});
    return meant.has_value();
  }

  ReplaceCalls& calls_;
  Failure failure_;
};

}  // namespace

std::unique_ptr<File> windows_file(HANDLE handle) { return std::make_unique<WindowsFile>(handle); }

bool ReplaceCalls::replace(const wchar_t* replaced, const wchar_t* replacement,
                           const wchar_t* backup) {
  return ::ReplaceFileW(replaced, replacement, backup, 0, nullptr, nullptr) != 0;
}

bool ReplaceCalls::link(const wchar_t* link, const wchar_t* existing) {
  return ::CreateHardLinkW(link, existing, nullptr) != 0;
}

std::unique_ptr<FileSystem> windows_file_system(ReplaceCalls& calls) {
  return std::make_unique<WindowsFileSystem>(calls);
}

FileSystem& host_file_system() {
  static ReplaceCalls calls;
  static const std::unique_ptr<FileSystem> file_system = windows_file_system(calls);
  return *file_system;
}

}  // namespace viruvu::platform
