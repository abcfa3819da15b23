#pragma once

#include <string>

#include "driver/messages.h"
#include "platform/file_system.h"

namespace viruvu::driver {

// How every report begins, which tells a file an earlier report made.
inline constexpr std::string_view kReportStart = "{\"status\":";

// Writes the report `text` to `path`, or to standard output for "-", as a
// run writes its files: whole, or not at all. A file is replaced only
// when it is empty or holds an earlier report, so that a report named
// where a dictionary or a list stands never takes its place. False, after
// saying why, when the report could not be written.
bool write_report(const std::string& path, const std::string& text, Messages& say,
                  platform::FileSystem& file_system);

}  // namespace viruvu::driver
