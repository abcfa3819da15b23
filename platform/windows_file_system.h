#pragma once

#include <memory>

#include "platform/file_system.h"

namespace viruvu::platform {

// The call by which a replacement takes the place of an existing file: a
// seam through which a test makes it fail in each of the ways Windows
// documents for ReplaceFileW. host_file_system() uses ReplaceFileW itself.
class ReplaceCalls {
 public:
  virtual ~ReplaceCalls() = default;
  // ReplaceFileW(replaced, replacement, backup) with no flags: false, with
  // the error in GetLastError(), when it fails.
  virtual bool replace(const wchar_t* replaced, const wchar_t* replacement, const wchar_t* backup);
};

// The Windows file system, replacing existing files through `calls`, which
// must outlive it.
std::unique_ptr<FileSystem> windows_file_system(ReplaceCalls& calls);

}  // namespace viruvu::platform
