#include "platform/windows_turn.h"

#include <windows.h>
// sddl.h needs windows.h first.
#include <sddl.h>

#include "platform/md5.h"
#include "platform/windows_text.h"

namespace viruvu::platform {
namespace {

// What every user may do with a turn's mutex: wait on it and let it go.
constexpr DWORD kTurnAccess = SYNCHRONIZE | MUTEX_MODIFY_STATE;
constexpr const wchar_t* kEveryoneWaits = L"D:(A;;0x00100001;;;WD)";
static_assert(kTurnAccess == 0x00100001);

std::wstring upper_case(const std::wstring& name) {
  const int size = static_cast<int>(name.size());
  const int length = ::LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, name.data(), size,
                                     nullptr, 0, nullptr, nullptr, 0);
  std::wstring upper(static_cast<std::size_t>(length), L'\0');
  ::LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, name.data(), size, upper.data(), length,
                  nullptr, nullptr, 0);
  return length > 0 ? upper : name;
}

class WindowsTurn final : public FileLock {
 public:
  explicit WindowsTurn(HANDLE mutex) : mutex_(mutex) {}
  ~WindowsTurn() override {
    ::ReleaseMutex(mutex_);
    ::CloseHandle(mutex_);
  }

 private:
  HANDLE mutex_;
};

// The mutex named `name`, made now or opened as another run made it; null
// when it cannot be had (GetLastError() says why).
HANDLE turn_mutex(const std::wstring& name) {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!::ConvertStringSecurityDescriptorToSecurityDescriptorW(kEveryoneWaits, SDDL_REVISION_1,
                                                              &descriptor, nullptr)) {
    return nullptr;
  }
  SECURITY_ATTRIBUTES attributes{
      .nLength = sizeof attributes, .lpSecurityDescriptor = descriptor, .bInheritHandle = FALSE};
  const HANDLE mutex = ::CreateMutexExW(&attributes, name.c_str(), 0, kTurnAccess);
  const DWORD error = ::GetLastError();
  ::LocalFree(descriptor);
  ::SetLastError(error);
  return mutex;
}

}  // namespace

std::optional<std::wstring> turn_name(const FileIdentity& directory, const std::wstring& name) {
  Md5 md5;
  for (const std::string& part : {std::to_string(directory.device), std::to_string(directory.file),
                                  narrow(upper_case(name))}) {
    md5.add(part);
    md5.add(std::string(1, '\0'));
  }
  const auto hex = md5.hex();
  if (!hex) return std::nullopt;
  return L"Global\\viruvu-turn-" + widen(*hex);
}

LockAttempt take_turn(const std::wstring& name, std::chrono::milliseconds wait, Failure& failure) {
  const HANDLE mutex = turn_mutex(name);
  if (mutex == nullptr) {
    const DWORD error = ::GetLastError();
    failure = error == ERROR_ACCESS_DENIED
                  ? Failure(Failure::Kind::lock_denied, narrow(name))
                  : Failure(Failure::Kind::not_lockable, system_reason(error));
    return {};
  }
  switch (::WaitForSingleObject(mutex, static_cast<DWORD>(wait.count()))) {
    case WAIT_OBJECT_0:
    case WAIT_ABANDONED:
      return {.lock = std::make_unique<WindowsTurn>(mutex)};
    case WAIT_TIMEOUT:
      ::CloseHandle(mutex);
      return {.held_elsewhere = true};
    default: {
      const DWORD error = ::GetLastError();
      ::CloseHandle(mutex);
      failure = {Failure::Kind::not_lockable, system_reason(error)};
      return {};
    }
  }
}

}  // namespace viruvu::platform
