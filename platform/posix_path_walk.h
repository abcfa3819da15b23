#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/failure.h"
#include "platform/posix_descriptor.h"

namespace viruvu::platform {

// A name in an open directory: where a file is, or is to be made.
struct Location {
  Descriptor directory;  // opened with O_PATH: a place to start from
  std::string name;      // one component, never a symbolic link
};

// The longest name `directory` takes.
std::size_t longest_name(const Descriptor& directory);

// Walks paths one component at a time, from one open directory to the next,
// so that no path is too long to use and every symbolic link is seen before
// it is followed. Each component is first opened as itself (O_PATH |
// O_NOFOLLOW); a symbolic link is followed only when the rule for shared
// directories allows it: a link in a sticky, world-writable directory (such
// as /tmp) only when it belongs to the user running the program or to the
// directory's owner. That is the kernel's own fs.protected_symlinks rule,
// applied here whatever the machine's setting, so that no other user can
// plant a link that makes the program read or replace a file they could not
// reach themselves. A link of /proc that leads to a pipe or socket, which
// no path names (/dev/stdin on a pipe), ends the walk as not a regular
// file.
class PathWalk {
 public:
  // The directory at `path`.
  std::optional<Descriptor> directory(std::string_view path);

  // Where the file at `path` is, or is to be made: the directory that holds
  // it and its name there, with any links in its place followed.
  std::optional<Location> file(std::string_view path);

  // Why the last walk stopped.
  const Failure& failure() const { return failure_; }

 private:
  std::nullopt_t fail(Failure failure);
  std::nullopt_t fail_with(int error);
  std::optional<Descriptor> enter(int from, std::string_view path);
  std::optional<Descriptor> step(const Descriptor& directory, const std::string& name);
  std::optional<std::string> link_target(const Descriptor& directory, const Descriptor& entry);

  int hops_ = 0;
  Failure failure_;
};

}  // namespace viruvu::platform
