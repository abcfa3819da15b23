#pragma once

#include "platform/file.h"

namespace viruvu::platform {

// A new file written beside the file it is to replace, under a temporary
// name of its own. Until it is committed the new file is private to its
// owner (mode 0600) and the file it replaces stays as it was; a replacement
// that goes uncommitted is removed.
class Replacement {
 public:
  virtual ~Replacement() = default;

  // The new file, open for reading and writing, empty at first.
  virtual File& file() = 0;

  // Forces the new file onto the storage device, gives it the mode, owner
  // and group of the file it replaces (a new file gets the default mode),
  // closes it and renames it over that file in one step, so that the name
  // holds at every moment either the old or the new file. False when any
  // step failed; the old file then stays as it was.
  virtual bool commit() = 0;
};

}  // namespace viruvu::platform
