#pragma once

#include <chrono>
#include <string_view>

#include "platform/failure.h"
#include "platform/file_system.h"
#include "platform/posix_descriptor.h"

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
//
// `reading`, when given, is how the run reads the file (a descriptor, or
// none yet): the lock is taken on that opening while the name leads to its
// file. Once the lock is had, `reading` is a descriptor for the file the
// name leads to: the same, or, for a file the run had not opened, the lock's
// own opening; none when no file has the name.
LockAttempt lock_file(std::string_view path, std::chrono::milliseconds wait, Failure& failure,
                      Descriptor* reading = nullptr);

}  // namespace viruvu::platform
