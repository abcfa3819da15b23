#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "platform/failure.h"
#include "platform/file_system.h"

namespace viruvu::platform {

// The name of the mutex by which runs replacing the file `name` (its long
// name) in the directory of identity `directory` take their turns:
// "Global\viruvu-turn-" and the MD5, in hex, of the directory's volume
// serial number and file index, in decimal, and the name in upper case,
// each followed by a NUL ("1234\0" "56\0" "QN.D02\0"), so that every name
// of one file, in any case and through any path, has one lock, and the
// lock's name fits in any length of path. Nothing when no checksum can
// be made.
std::optional<std::wstring> turn_name(const FileIdentity& directory, const std::wstring& name);

// Takes the turn named `name` (see turn_name()), waiting up to `wait` for
// the run that holds it. A named mutex in the namespace every session
// shares, which any user may wait on and let go: the system keeps its
// waiters in the order they came, and a mutex whose holder ended without
// letting go (killed) passes to the next as abandoned, which is the next
// one's turn. No file is made or opened, so nothing planted under any name
// matters. One that another program made so that no one else may use it
// (every run's own lets every user in) is a failure that names it. A
// thread that holds it takes it again at once; a run takes one turn.
LockAttempt take_turn(const std::wstring& name, std::chrono::milliseconds wait, Failure& failure);

}  // namespace viruvu::platform
