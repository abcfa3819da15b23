#pragma once

#include <string>

namespace viruvu::testing {

// POSIX: a chain of directories under `root` whose path is longer than
// `length` bytes, longer than the system's own calls take (PATH_MAX). It is
// made, written, read and removed one directory at a time.
class LongPath {
 public:
  LongPath(const std::string& root, std::size_t length);
  ~LongPath();
  LongPath(const LongPath&) = delete;
  LongPath& operator=(const LongPath&) = delete;

  // The deepest directory.
  const std::string& path() const { return path_; }

  void write(const std::string& name, const std::string& bytes) const;
  std::string read(const std::string& name) const;

 private:
  std::string root_;
  std::string component_;
  int depth_ = 0;
  int deepest_ = -1;  // the deepest directory, open
  std::string path_;
};

}  // namespace viruvu::testing
