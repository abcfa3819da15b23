#pragma once

#include <string>

#include "platform/failure.h"
#include "platform/posix_descriptor.h"
#include "platform/posix_file.h"
#include "platform/posix_file_system.h"
#include "platform/posix_path_walk.h"
#include "platform/replacement.h"

namespace viruvu::platform {

// A private temporary file beside the file it is to replace, which takes
// everything the old file had and is then renamed over it.
class PosixReplacement final : public Replacement {
 public:
  // `file` is the temporary file `temporary` in the target's directory;
  // `old_file` the file to replace, open for reading, or none for a new
  // file. The temporary file is remembered for removal on a signal.
  PosixReplacement(Location target, std::string temporary, Descriptor file, Descriptor old_file,
                   DurabilityCalls& calls);
  ~PosixReplacement() override;

  File& file() override { return file_; }

  // The old file's owner and group. False, after saying why, when the new
  // file cannot have both: the old file's owner or group would lose it.
  // A user who may not give the new file the old one's owner is refused
  // whatever its group, so one fchown() of both is all it takes.
  bool keep_owner();

  bool commit() override;
  Failure failure() const override;

 private:
  bool fail(Failure failure);
  bool fail_with(int error);
  bool take_permissions();
  bool take_attributes();
  void sync_directory();

  Location target_;
  std::string temporary_;
  PosixFile file_;
  Descriptor old_file_;
  DurabilityCalls& calls_;
  int ticket_;
  bool committed_ = false;
  Failure failure_;
};

}  // namespace viruvu::platform
