#pragma once

#include <memory>

#include "platform/file_system.h"

namespace viruvu::platform {

// The system calls by which a replacement becomes durable: a seam through
// which a test sees that the new file is flushed and closed before it is
// renamed over the old one, and its directory after, and makes each fail.
// host_file_system() uses the host's own.
class DurabilityCalls {
 public:
  virtual ~DurabilityCalls() = default;
  virtual int fsync(int fd);
  virtual int close(int fd);  // `fd` is closed whatever it returns
  virtual int renameat(int from_directory, const char* from, int to_directory, const char* to);
};

// The POSIX file system, making its replacements durable through `calls`,
// which must outlive it.
std::unique_ptr<FileSystem> posix_file_system(DurabilityCalls& calls);

}  // namespace viruvu::platform
