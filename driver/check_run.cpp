#include "driver/files.h"
#include "driver/run.h"

namespace viruvu::driver {

int check_run(const Run& run) {
  Messages& say = run.messages;
  const auto path = locate_dictionary(run);
  if (!path) return 1;
  const auto dictionary = run.file_system.open(*path, platform::OpenMode::read);
  if (!dictionary) return say.cannot_open(*path, run.file_system.failure());
  say.checking_dictionary();

  const dictionary::CheckReport report =
      dictionary::check(dictionary::DictionaryImage::read(*dictionary));
  for (const auto& fault : report.faults) say.fault(fault);
  if (!report.sound()) return say.not_sound(*path, report);
  say.sound(report.words, report.blocks);
  return 0;
}

}  // namespace viruvu::driver
