#pragma once

#include <memory>
#include <string>

#include "platform/failure.h"
#include "platform/file.h"
#include "platform/replacement.h"

namespace viruvu::platform {

// The standard streams of a POSIX host as word lists (stream_copy.h), each
// through a private temporary file in the system's temporary directory
// (/tmp) that no name leads to: it goes when it is closed, however the
// process ends.

// What `fd` reads, from where it stands to its end, in such a file. Null,
// with the reason in `failure`, when a read fails or the copy cannot be
// kept.
std::unique_ptr<File> read_descriptor(int fd, Failure& failure);

// A new file, such a file until commit() copies it whole to `fd`, where
// `fd` stands (and onto the disk, when `fd` is a file's). Null, with the
// reason in `failure`, when the file cannot be made.
std::unique_ptr<Replacement> descriptor_output(int fd, Failure& failure);

// Whether the host path `path`, every link in it followed, leads to what
// `fd` is open on. (Only the two are compared, nothing is opened: a link
// that leads there, whoever planted it, leads where the stream goes
// already.)
bool names_descriptor(const std::string& path, int fd);

}  // namespace viruvu::platform
