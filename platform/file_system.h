#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/file.h"

namespace viruvu::platform {

// The three ways the program opens a file.
enum class OpenMode {
  read,             // an existing file, for reading
  create_truncate,  // created, or an existing file emptied, for writing
  update,           // an existing file, for reading and writing, not truncated
};

// The file system as the program sees it. Paths are given in the program's
// own form, with backslashes between the parts (see dos_path.h); each
// implementation hands them to its host in the host's form.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Null when the file cannot be opened that way.
  virtual std::unique_ptr<File> open(const std::string& path, OpenMode mode) = 0;

  // Creates a new empty file whose name is `prefix` followed by a few
  // characters, failing rather than reusing a file that exists already.
  // Returns the new file's path, or nothing when no file could be created.
  virtual std::optional<std::string> create_unique(const std::string& prefix) = 0;

  // Puts the file `from` in the place of `to` in one step, so that `to` is
  // at every moment either the old or the new file. The new file takes the
  // permission bits of the old one, if there was one.
  virtual bool replace(const std::string& from, const std::string& to) = 0;

  virtual bool remove(const std::string& path) = 0;
};

// The host's file system.
FileSystem& host_file_system();

}  // namespace viruvu::platform
