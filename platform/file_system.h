#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/replacement.h"

namespace viruvu::platform {

// The two ways the program opens an existing file.
enum class OpenMode {
  read,    // for reading
  update,  // for reading and writing, not truncated
};

// What makes a file the same file under two names: its device (volume) and
// its number there.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t file = 0;
  bool operator==(const FileIdentity&) const = default;
};

// The file system as the program sees it. Paths are given in the program's
// own form, with backslashes between the parts (see dos_path.h); each
// implementation hands them to its host in the host's form. Only regular
// files are ever opened or replaced: directories, pipes, sockets and devices
// are refused, without waiting on them. A symbolic link is followed only
// where the host's rules for shared directories allow it.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Null when there is no regular file at `path` or it cannot be opened
  // that way.
  virtual std::unique_ptr<File> open(const std::string& path, OpenMode mode) = 0;

  // Starts writing a new file to take the place of `path`, or of the file a
  // link at `path` leads to. Null when that is something other than a
  // regular file, an existing file the user may not write, or when no new
  // file can be made in its directory.
  virtual std::unique_ptr<Replacement> create_replacement(const std::string& path) = 0;

  // The identity of the file at `path`, links followed; nothing when there
  // is none.
  virtual std::optional<FileIdentity> identify(const std::string& path) = 0;

  // The names of the entries of `directory` (files, links, directories), in
  // no particular order; none when it cannot be listed.
  virtual std::vector<std::string> names_in(const std::string& directory) = 0;

  // Why the last open(), create_replacement() or identify() that failed did,
  // in a few words for the user: the system's own, or the file system's
  // where it refused on its own account.
  virtual std::string failure() const = 0;
};

// The host's file system.
FileSystem& host_file_system();

}  // namespace viruvu::platform
