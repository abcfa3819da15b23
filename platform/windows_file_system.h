#pragma once

#include <windows.h>

#include <memory>

#include "platform/file_system.h"

namespace viruvu::platform {

// The calls by which a replacement takes the place of an existing file: a
// seam through which a test makes them fail in each of the ways Windows
// documents. host_file_system() uses the system's own.
class ReplaceCalls {
 public:
  virtual ~ReplaceCalls() = default;
  // ReplaceFileW(replaced, replacement, backup) with no flags: false, with
  // the error in GetLastError(), when it fails.
  virtual bool replace(const wchar_t* replaced, const wchar_t* replacement, const wchar_t* backup);
  // CreateHardLinkW(link, existing): likewise.
  virtual bool link(const wchar_t* link, const wchar_t* existing);
};

// The Windows file system, replacing existing files through `calls`, which
// must outlive it.
std::unique_ptr<FileSystem> windows_file_system(ReplaceCalls& calls);

// The file open as `handle`, read and written at absolute offsets as the
// file system's are; it closes the handle when it goes.
std::unique_ptr<File> windows_file(HANDLE handle);

}  // namespace viruvu::platform
