#pragma once

#include <chrono>
#include <string_view>

#include "platform/failure.h"
#include "platform/file_system.h"

namespace viruvu::platform {

// Locks the file at `path` (in the host's form) against other runs that
// would replace it, waiting up to `wait` for one that holds it. The lock is
// an flock on the file itself, opened for reading (and writing where the
// file system locks only a file open so), or, while no file has the name,
// on the directory where it is to be made: nothing is created, changed or
// removed, so nothing planted under any name can be harmed or stand in the
// way. A run that replaces the file renames a new one over it, which the
// runs waiting for the old one then find: each takes the new one's lock
// before it lets go of the old one's, so that they keep the places they
// have in the kernel's queue, the order they came in. The system lets go
// of the lock when its process ends, however it ends. Where neither lock
// nor reason can be had, `failure` says why.
LockAttempt lock_file(std::string_view path, std::chrono::milliseconds wait, Failure& failure);

}  // namespace viruvu::platform
