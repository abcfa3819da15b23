#include "testing/long_path.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>
#include <vector>

namespace viruvu::testing {
namespace {

void check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(what);
}

// Removes everything in the open directory `fd`, then closes it.
void empty_directory(int fd) {
  DIR* listing = ::fdopendir(fd);
  check(listing != nullptr, "fdopendir");
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  for (const auto& name : names) {
    if (::unlinkat(fd, name.c_str(), 0) == 0) continue;
    const int sub = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
    check(sub >= 0, "openat");
    empty_directory(sub);
    ::unlinkat(fd, name.c_str(), AT_REMOVEDIR);
  }
  ::closedir(listing);
}

}  // namespace

LongPath::LongPath(const std::string& root, std::size_t length)
    : root_(root), component_(200, 'd'), path_(root) {
  int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY);
  check(fd >= 0, "open");
  while (path_.size() <= length) {
    check(::mkdirat(fd, component_.c_str(), 0700) == 0, "mkdirat");
    const int next = ::openat(fd, component_.c_str(), O_RDONLY | O_DIRECTORY);
    ::close(fd);
    check(next >= 0, "openat");
    fd = next;
    path_ += "/" + component_;
    ++depth_;
  }
  deepest_ = fd;
}

LongPath::~LongPath() {
  ::close(deepest_);
  const int root = ::open(root_.c_str(), O_RDONLY | O_DIRECTORY);
  const int top = ::openat(root, component_.c_str(), O_RDONLY | O_DIRECTORY);
  if (top >= 0) {
    empty_directory(top);
    ::unlinkat(root, component_.c_str(), AT_REMOVEDIR);
  }
  ::close(root);
}

void LongPath::write(const std::string& name, const std::string& bytes) const {
  const int fd = ::openat(deepest_, name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  check(fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()),
        "write");
  ::close(fd);
}

std::string LongPath::read(const std::string& name) const {
  const int fd = ::openat(deepest_, name.c_str(), O_RDONLY);
  if (fd < 0) return "(missing)";
  std::string bytes;
  char buffer[4096];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, n);
  ::close(fd);
  return bytes;
}

}  // namespace viruvu::testing
