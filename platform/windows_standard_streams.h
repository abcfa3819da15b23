#pragma once

#include <windows.h>

#include <memory>

#include "platform/failure.h"
#include "platform/file.h"
#include "platform/replacement.h"

namespace viruvu::platform {

// The standard streams of a Windows host as word lists (stream_copy.h),
// each through a temporary file of its own in the user's temporary folder
// (GetTempPathW) that no other program may open and that Windows deletes
// when it is closed, however the process ends (FILE_FLAG_DELETE_ON_CLOSE).

// What `stream` reads, from where it stands to its end, in such a file.
// Null, with the reason in `failure`, when a read fails or the copy cannot
// be kept.
std::unique_ptr<File> read_handle(HANDLE stream, Failure& failure);

// A new file, such a file until commit() copies it whole to `stream`
// (and onto the disk, when `stream` is a file's). Null, with the reason in
// `failure`, when the file cannot be made.
std::unique_ptr<Replacement> handle_output(HANDLE stream, Failure& failure);

}  // namespace viruvu::platform
