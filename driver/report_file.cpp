/*
 * Writes a finished report to a file or to standard output. An existing file is first checked, so
 * that a mistyped path does not cost the user another file; then the text is written whole and
 * committed. Each failure is told through `say` and ends the work with false.
 */
#include "driver/report_file.h"

#include <array>

#include "driver/standard_streams.h"
#include "platform/whole_write.h"

namespace viruvu::driver {
namespace {

// Whether the file at `path` may take the report: there is none, or it is
// empty or an earlier report. Said why not, when not.
bool may_take_report(const std::string& path, Messages& say, platform::FileSystem& file_system) {
  if (!file_system.identify(path)) return true;
  const auto file = file_system.open(path, platform::OpenMode::read);
  if (!file) {
    say.cannot_open(path, file_system.failure());
    return false;
  }
  // Only as many bytes as kReportStart has are read, so a file is judged by its opening alone.
  std::array<std::uint8_t, kReportStart.size()> start;
  const auto read = platform::read_whole(*file, 0, start);
  if (read.error) {
    say.cannot_read(path, file->failure());
    return false;
  }
  // The view covers just the bytes read; the rest of `start` is uninitialised. A file shorter than
  // kReportStart but not empty cannot equal it, and is refused.
  const std::string_view held(reinterpret_cast<const char*>(start.data()), read.bytes);
  if (held.empty() || held == kReportStart) return true;
  say.cannot_create(path,
                    "it holds no report of an earlier run, and a report replaces no other file");
  return false;
}

}  // namespace

bool write_report(const std::string& path, const std::string& text, Messages& say,
                  platform::FileSystem& file_system) {
  const bool to_output = path == kStandardStream;
  if (!to_output && !may_take_report(path, say, file_system)) return false;
  const auto report =
      to_output ? file_system.create_standard_output() : file_system.create_replacement(path);
  if (!report) {
    say.cannot_create(path, file_system.failure());
    return false;
  }
  const std::span bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  // A short write counts as failure, and returning here leaves the incomplete report uncommitted.
  if (platform::write_whole(report->file(), 0, bytes).bytes < text.size()) {
    say.words_not_written(path, report->file().failure());
    return false;
  }
  if (!report->commit()) {
    say.cannot_write(path, report->failure());
    return false;
  }
  return true;
}

}  // namespace viruvu::driver
