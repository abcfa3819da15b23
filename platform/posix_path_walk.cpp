#include "platform/posix_path_walk.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <tuple>

namespace viruvu::platform {
namespace {

// A chain of symbolic links longer than this is taken to be a loop, as the
// kernel takes it.
constexpr int kMaxLinkHops = 40;

// A path cut before its last component: "a/b/c" is "a/b/" and "c", "/c" is
// "/" and "c", "c" is "" and "c".
std::pair<std::string_view, std::string_view> split_last(std::string_view path) {
  const auto slash = path.rfind('/');
  if (slash == std::string_view::npos) return {{}, path};
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

bool may_follow(const Descriptor& directory, const struct stat& link) {
  struct stat status;
  if (::fstat(directory.get(), &status) != 0) return false;
  const bool shared = (status.st_mode & S_ISVTX) != 0 && (status.st_mode & S_IWOTH) != 0;
  return !shared || link.st_uid == ::geteuid() || link.st_uid == status.st_uid;
}

// Whether the link `entry`, whose text is `target`, leads to something no
// path names: a pipe, socket or other object of the kernel's that a link of
// /proc (/proc/self/fd/0, which /dev/stdin is) shows as "pipe:[4711]". The
// kernel follows such a link to the object itself; its text names no file.
bool leads_to_no_path(const Descriptor& entry, const std::string& target) {
  struct statfs place;
  return !target.starts_with('/') && target.find(':') < target.find('/') &&
         ::fstatfs(entry.get(), &place) == 0 && place.f_type == PROC_SUPER_MAGIC;
}

}  // namespace

std::size_t longest_name(const Descriptor& directory) {
  const long longest = ::fpathconf(directory.get(), _PC_NAME_MAX);
  return longest > 0 ? static_cast<std::size_t>(longest) : NAME_MAX;
}

std::optional<Descriptor> PathWalk::directory(std::string_view path) {
  return enter(AT_FDCWD, path);
}

std::optional<Location> PathWalk::file(std::string_view path) {
  auto [directory_part, name] = split_last(path);
  auto directory = enter(AT_FDCWD, directory_part);
  std::string target;
  while (directory) {
    if (name.empty() || name == "." || name == "..") return fail_with(EISDIR);
    Descriptor entry(
        ::openat(directory->get(), std::string(name).c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (!entry.valid()) {
      if (errno == ENOENT) return Location{std::move(*directory), std::string(name)};
      return fail_with(errno);
    }
    const auto link = link_target(*directory, entry);
    if (!link) return std::nullopt;
    if (link->empty()) return Location{std::move(*directory), std::string(name)};
    target = *link;
    std::tie(directory_part, name) = split_last(target);
    directory = enter(directory->get(), directory_part);
  }
  return std::nullopt;
}

std::nullopt_t PathWalk::fail(Failure failure) {
  failure_ = std::move(failure);
  return std::nullopt;
}

std::nullopt_t PathWalk::fail_with(int error) { return fail(std::string(std::strerror(error))); }

// The directory at `path`, relative to `from` unless it is absolute.
std::optional<Descriptor> PathWalk::enter(int from, std::string_view path) {
  Descriptor current(
      ::openat(from, path.starts_with('/') ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!current.valid()) return fail_with(errno);
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view component = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (component.empty() || component == ".") continue;
    auto next = step(current, std::string(component));
    if (!next) return std::nullopt;
    current = std::move(*next);
  }
  return current;
}

// Into the subdirectory `name` of `directory`, through a link if it is one.
std::optional<Descriptor> PathWalk::step(const Descriptor& directory, const std::string& name) {
  Descriptor entry(::openat(directory.get(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  if (!entry.valid()) return fail_with(errno);
  const auto link = link_target(directory, entry);
  if (!link) return std::nullopt;
  if (!link->empty()) return enter(directory.get(), *link);
  struct stat status;
  if (::fstat(entry.get(), &status) != 0) return fail_with(errno);
  if (!S_ISDIR(status.st_mode)) return fail_with(ENOTDIR);
  return entry;
}

// What the link `entry` of `directory` leads to; empty when `entry` is no
// link; nothing, after saying why, when it cannot or may not be followed.
std::optional<std::string> PathWalk::link_target(const Descriptor& directory,
                                                 const Descriptor& entry) {
  struct stat status;
  if (::fstat(entry.get(), &status) != 0) return fail_with(errno);
  if (!S_ISLNK(status.st_mode)) return std::string();
  if (!may_follow(directory, status)) return fail(Failure::Kind::link_not_followed);
  if (++hops_ > kMaxLinkHops) return fail_with(ELOOP);
  std::string target(PATH_MAX, '\0');
  for (;;) {
    const ssize_t length = ::readlinkat(entry.get(), "", target.data(), target.size());
    if (length < 0) return fail_with(errno);
    if (static_cast<std::size_t>(length) < target.size()) {
      target.resize(static_cast<std::size_t>(length));
      if (target.empty()) return fail_with(ENOENT);
      // Whatever it is, no regular file is there to open or replace.
      if (leads_to_no_path(entry, target)) return fail(Failure::Kind::not_regular);
      return target;
    }
    target.resize(target.size() * 2);
  }
}

}  // namespace viruvu::platform
