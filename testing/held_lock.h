#pragma once

#include <string>

namespace viruvu::testing {

// A lock file held as a running program holds its own: on POSIX a write
// lock on the whole file (an open file description's, which even this
// process's own F_GETLK sees), on Windows the file open without sharing.
// The file is made when it is not there; the lock goes with the object.
class HeldLock {
 public:
  explicit HeldLock(const std::string& path);
  ~HeldLock();
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;

 private:
  void* handle_;  // the host's descriptor or handle
};

}  // namespace viruvu::testing
