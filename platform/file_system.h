#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "platform/file.h"
#include "platform/replacement.h"

namespace viruvu::platform {

// The two ways an existing file is opened. The runs only read: every file
// they write is a Replacement. Tests and benchmarks open a dictionary for
// update, to work on one in place.
enum class OpenMode {
  read,    // for reading
  update,  // for reading and writing, not truncated
};

// A run's hold on a file it is to replace: while it lasts, no other run may
// take it. It goes with the object, and with the process however that ends.
class FileLock {
 public:
  virtual ~FileLock() = default;
};

// What FileSystem::lock() came to: the lock, or that another run held it
// for as long as the call waited; neither when it could not be tried
// (failure() says why).
struct LockAttempt {
  std::unique_ptr<FileLock> lock = nullptr;
  bool held_elsewhere = false;
};

// The standard streams a word list may be read from or written to.
enum class StandardStream { input, output };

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
  // regular file, an existing file the user may not write, when no new
  // file can be made in its directory, or when the system would refuse to
  // put it in the old one's place (a file that may only grow or not change
  // at all, a file something is mounted on, a directory whose entries may
  // not be removed): a run learns that before it writes anything, and a dry
  // run learns it as the run would.
  virtual std::unique_ptr<Replacement> create_replacement(const std::string& path) = 0;

  // create_replacement(), for a file the run has open, `opened` (from
  // open() or lock_read()), so that it is opened once: where the new file
  // takes what it keeps of the old one (owner, permissions, attributes)
  // from an open file, it takes them through that opening while the name
  // leads to it.
  virtual std::unique_ptr<Replacement> create_replacement_of(const std::string& path,
                                                             File& /*opened*/) {
    return create_replacement(path);
  }

  // Locks the file at `path` (or the file a link at `path` leads to,
  // whether it exists yet or not) against every other run that locks it to
  // replace it, on this machine and, where the file system passes locks on,
  // on others. A run that another holds it from waits up to `wait` (not at
  // all when zero); runs waiting for one file have their turns in the order
  // they began to wait. The lock touches no file: it creates, changes and
  // removes none, so that nothing anyone has put under any name can be
  // harmed by it or stand in its way.
  virtual LockAttempt lock(const std::string& path, std::chrono::milliseconds wait) = 0;

  // lock(), for a file the run reads before it replaces it, so that it is
  // opened once: `file` is the file at `path` as the run opened it (with
  // open()), or null. Where the host's lock is on the file itself, the lock
  // takes that opening instead of one of its own, or gives the run its
  // own. Once the lock is had, `file` is the file the name leads to then,
  // as the run opened it; null when no file has the name, and where the
  // host's lock opens none and the name leads to another file than the
  // run's (the one a run before put in its place meanwhile), or it cannot
  // tell: the run then opens it anew. Until the lock is had, `file` stays.
  virtual LockAttempt lock_read(const std::string& path, std::chrono::milliseconds wait,
                                std::unique_ptr<File>& file) {
    auto attempt = lock(path, wait);
    const auto opened = file ? file->identity() : std::nullopt;
    if (attempt.lock && (!opened || opened != identify(path))) file.reset();
    return attempt;
  }

  // The identity of the file at `path`, links followed; nothing when there
  // is none.
  virtual std::optional<FileIdentity> identify(const std::string& path) = 0;

  // The names of the entries of `directory` (files, links, directories), in
  // no particular order; none when it cannot be listed.
  virtual std::vector<std::string> names_in(const std::string& directory) = 0;

  // Standard input, read to its end into a private temporary file that
  // goes with the object, and with the process however that ends, so that
  // a list there can be read as often and wherever a list in a file can.
  // Null when standard input cannot be read to its end or its copy kept.
  // (A file system without standard streams, a test's, has none.)
  virtual std::unique_ptr<File> read_standard_input() { return nullptr; }

  // Starts writing a new file that is to go to standard output: a private
  // temporary file, going with the object and the process as standard
  // input's copy does, that commit() copies to standard output whole, from
  // its first byte. Nothing reaches standard output before. Null when no
  // such file can be made.
  virtual std::unique_ptr<Replacement> create_standard_output() { return nullptr; }

  // Whether `path` names what `stream` is open on: the stream's own name
  // (/dev/stdout), or the file, pipe or terminal it was redirected to.
  virtual bool is_standard_stream(const std::string& /*path*/, StandardStream /*stream*/) {
    return false;
  }

  // Why the last open(), create_replacement(), lock(), identify(),
  // read_standard_input() or create_standard_output() that failed did: the
  // system's reason, or the file system's where it refused on its own
  // account.
  virtual Failure failure() const = 0;
};

// The host's file system.
FileSystem& host_file_system();

}  // namespace viruvu::platform
