#pragma once

#include "platform/failure.h"
#include "platform/file_system.h"
#include "platform/path_walk.h"

namespace viruvu::platform {

// Tries, without waiting, to lock the file at `location` against other runs
// that would replace it. The lock is an flock on a file of its own beside
// the one it guards (named by lock_name()), which outlives the renames that
// replace that file; its holder removes it before letting go, so a waiting
// run that then finds it gone or replaced takes the new one instead. The
// system lets go of the lock when its process ends, however it ends: a file
// left by a killed run blocks no one and is taken over by the next. Where
// neither lock nor reason can be had, `failure` says why.
LockAttempt try_lock_at(Location location, Failure& failure);

}  // namespace viruvu::platform
