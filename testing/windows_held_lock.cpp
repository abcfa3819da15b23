#include <windows.h>

#include <stdexcept>

#include "platform/windows_text.h"
#include "testing/held_lock.h"

namespace viruvu::testing {

HeldLock::HeldLock(const std::string& path) {
  handle_ = ::CreateFileW(platform::widen(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                          OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle_ == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot hold " + path);
}

HeldLock::~HeldLock() { ::CloseHandle(handle_); }

}  // namespace viruvu::testing
