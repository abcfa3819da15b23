#pragma once

#include <filesystem>
#include <set>
#include <string>

namespace viruvu::testing {

// A fresh directory under the system's temporary directory, or under
// `base`, removed with everything in it when the object goes.
class TempDir {
 public:
  TempDir() : TempDir(std::filesystem::temp_directory_path()) {}
  explicit TempDir(const std::filesystem::path& base);
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  // The names of the files the directory holds.
  std::set<std::string> file_names() const;

 private:
  std::string path_;
};

// Paths here are UTF-8 strings, as the program carries them, on every host.
std::filesystem::path utf8_path(const std::string& path);
std::string utf8_of(const std::filesystem::path& path);

// The bytes of a file, or of a new one that replaces whatever was there. A
// file that cannot be read or written throws, failing the test at once: a
// missing file never reads as empty.
std::string read_file(const std::string& path);
void write_file(const std::string& path, const std::string& bytes);

}  // namespace viruvu::testing
