#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/failure.h"

namespace viruvu::platform {

// What makes a file the same file under two names: its device (volume) and
// its number there.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t file = 0;
  bool operator==(const FileIdentity&) const = default;
};

// What one positioned transfer achieved. A transfer that could not be
// positioned (an offset the file cannot use) moves nothing; one that was
// positioned may still move fewer bytes than asked for: at the end of the
// file, or with `error` set when the system reported a failure (a full disk,
// an I/O error).
struct Transfer {
  bool positioned = true;
  std::size_t bytes = 0;
  bool error = false;
};

// An open regular file read and written at absolute offsets, with no
// buffering and no translation of any byte. Each call reports exactly what
// reached the file. The file is closed when the object goes.
class File {
 public:
  virtual ~File() = default;

  virtual Transfer read_at(std::uint64_t offset, std::span<std::uint8_t> buffer) = 0;
  virtual Transfer write_at(std::uint64_t offset, std::span<const std::uint8_t> data) = 0;

  // Why the last transfer that reported an error failed, mostly in the
  // system's words ("No space left on device"); empty when none has, or
  // when the file cannot tell.
  virtual Failure failure() const { return {}; }

  // How many bytes the file held when it was opened, where opening it told
  // that anyway; nothing for a file the run made, or a host that does not
  // tell. It costs no read: a dictionary's reader learns from it whether
  // anything follows its last block.
  virtual std::optional<std::uint64_t> length_when_opened() const { return std::nullopt; }

  // The identity of the file that is open (FileSystem::identify() tells a
  // name's); nothing where the host does not tell it.
  virtual std::optional<FileIdentity> identity() const { return std::nullopt; }
};

}  // namespace viruvu::platform
