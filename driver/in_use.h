#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "driver/places.h"
#include "platform/environment.h"
#include "platform/file_system.h"

namespace viruvu::driver {

// What shows that a program runs: its lock, at `lock` (as the program
// names paths), and what it tells.
struct InUseSign {
  enum class Kind {
    live_process,   // the lock's link names `process`, which lives
    other_machine,  // the lock's link was made on `machine`, another machine
    held,           // the program holds the lock file
    lock_file,      // the lock file is there
  };
  Kind kind = Kind::lock_file;
  std::string lock;
  std::uint64_t process = 0;
  std::string machine = {};
};

// Whether the program of `place` runs, as its lock files show (places.h,
// InUse): `root` is the place's root folder, `folder` its folder there and
// `profile` the profile's folder, as the program names paths. Nothing is
// changed: links are read, locks only asked about.
std::optional<InUseSign> in_use_sign(const Place& place, const std::string& root,
                                     const std::string& folder, const std::string& profile,
                                     platform::FileSystem& file_system,
                                     const platform::Environment& environment);

}  // namespace viruvu::driver
