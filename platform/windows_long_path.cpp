#include "platform/windows_long_path.h"

#include <windows.h>

namespace viruvu::platform {
namespace {

const std::wstring kLongPrefix = L"\\\\?\\";
const std::wstring kSharePrefix = L"\\\\";
const std::wstring kDevicePrefix = L"\\\\.\\";

}  // namespace

std::wstring full_path(const std::wstring& path) {
  const DWORD size = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (size == 0) return path;
  std::wstring full(size, L'\0');
  const DWORD length = ::GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
  if (length == 0 || length >= size) return path;
  full.resize(length);
  return full;
}

std::wstring long_path_form(const std::wstring& path) {
  if (path.starts_with(kLongPrefix)) return path;
  const std::wstring full = full_path(path);
  // MAX_PATH counts the terminating NUL.
  if (full.size() < MAX_PATH || full.starts_with(kDevicePrefix)) return path;
  if (full.starts_with(kSharePrefix)) return kLongPrefix + L"UNC\\" + full.substr(2);
  return kLongPrefix + full;
}

}  // namespace viruvu::platform
