#pragma once

#include <string>

#include "platform/failure.h"
#include "platform/file.h"

namespace viruvu::platform {

// A new file written beside the file it is to replace, under a temporary
// name of its own. Until it is committed the new file is private to its
// owner (mode 0600) and the file it replaces stays as it was; a replacement
// that goes uncommitted is removed. A replacement is made only when the new
// file can have the old one's owner and group.
class Replacement {
 public:
  virtual ~Replacement() = default;

  // The new file, open for reading and writing, empty at first.
  virtual File& file() = 0;

  // Gives the new file everything the old one had besides its contents
  // (mode, access control list and extended attributes; a new file gets the
  // default mode), forces it onto the storage device, closes it and renames
  // it over the old file in one step, so that the name holds at every
  // moment either the old or the new file, and makes the rename durable.
  // False when any step failed; the old file then stays as it was.
  virtual bool commit() = 0;

  // Why commit(), or a write to file(), failed, in a few words for the
  // user; nothing when the failure has no reason to give.
  virtual Failure failure() const = 0;
};

}  // namespace viruvu::platform
