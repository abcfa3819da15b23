#include "driver/in_use.h"

#include <charconv>

#include "platform/dos_path.h"

namespace viruvu::driver {
namespace {

using platform::join_path;
using Kind = InUseSign::Kind;

// The process number after the last `separator` of a lock link's text,
// when all that follows it is a decimal number.
std::optional<std::uint64_t> process_after(std::string_view text, char separator) {
  const std::size_t at = text.rfind(separator);
  if (at == std::string_view::npos) return std::nullopt;
  const std::string_view digits = text.substr(at + 1);
  std::uint64_t process = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), process);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
    return std::nullopt;
  }
  return process;
}

// The first of `locks` in `folder` that the program holds.
std::optional<InUseSign> held(const std::string& folder, std::initializer_list<const char*> locks,
                              platform::FileSystem& file_system) {
  for (const char* name : locks) {
    const std::string lock = join_path(folder, name);
    if (file_system.held_by_another_program(lock)) return InUseSign{Kind::held, lock};
  }
  return std::nullopt;
}

// Firefox and Thunderbird: the link `lock`, "ADDRESS:+PID", on Linux; the
// file `.parentlock` (Windows: `parent.lock`) they hold a lock on.
std::optional<InUseSign> mozilla_sign(const std::string& profile, platform::FileSystem& file_system,
                                      const platform::Environment& environment) {
  const std::string lock = join_path(profile, "lock");
  if (const auto text = file_system.link_text(lock)) {
    const auto process = process_after(*text, '+');
    if (process && environment.process_lives(*process)) {
      return InUseSign{Kind::live_process, lock, *process};
    }
  }
  return held(profile, {".parentlock", "parent.lock"}, file_system);
}

// Chrome and its kin: the link `SingletonLock`, "HOST-PID", in the user
// data folder on Linux and macOS; a lock of another machine's stands, as
// the browser itself lets it stand. On Windows, the `lockfile` it holds.
std::optional<InUseSign> chromium_sign(const std::string& user_data,
                                       platform::FileSystem& file_system,
                                       const platform::Environment& environment) {
  const std::string lock = join_path(user_data, "SingletonLock");
  if (const auto text = file_system.link_text(lock)) {
    const auto process = process_after(*text, '-');
    const std::string machine = text->substr(0, text->rfind('-'));
    if (process && machine != environment.machine_name()) {
      return InUseSign{Kind::other_machine, lock, *process, machine};
    }
    if (process && environment.process_lives(*process)) {
      return InUseSign{Kind::live_process, lock, *process};
    }
  }
  return held(user_data, {"lockfile"}, file_system);
}

// LibreOffice: `.lock` in its user installation, there while it runs. It
// names no process, so one that a LibreOffice that did not end well left
// shows it in use too, until LibreOffice starts and quits again.
std::optional<InUseSign> libreoffice_sign(const std::string& installation,
                                          platform::FileSystem& file_system) {
  const std::string lock = join_path(installation, ".lock");
  if (!file_system.identify(lock)) return std::nullopt;
  return InUseSign{Kind::lock_file, lock};
}

}  // namespace

std::optional<InUseSign> in_use_sign(const Place& place, const std::string& root,
                                     const std::string& folder, const std::string& profile,
                                     platform::FileSystem& file_system,
                                     const platform::Environment& environment) {
  switch (place.in_use) {
    case InUse::never:
      return std::nullopt;
    case InUse::mozilla:
      return mozilla_sign(profile, file_system, environment);
    case InUse::chromium:
      return chromium_sign(folder, file_system, environment);
    case InUse::libreoffice:
      return libreoffice_sign(join_path(root, place.lock_folder), file_system);
  }
  return std::nullopt;
}

}  // namespace viruvu::driver
