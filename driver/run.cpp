#include "driver/run.h"

namespace viruvu::driver {
namespace {

// A failure that is the lock's own, rather than one the new file would
// meet too.
bool lock_refused(const platform::Failure& failure) {
  using Kind = platform::Failure::Kind;
  return failure.kind == Kind::not_lockable || failure.kind == Kind::lock_denied;
}

// The answer to the question just asked.
bool answered_yes(const Run& run) {
  if (run.assume_yes) return true;
  const int answer = run.console.read_char();
  return answer == 'y' || answer == 'Y';
}

}  // namespace

// As the user gave it, so that of several lists of one name in several
// places, the question says which changes.
std::string Run::word_list_name() const { return word_list_file.value_or("PERSONAL.LEX"); }

bool Run::confirmed(bool export_run) const {
  if (dry_run || found_list) return true;
  if (word_list_stream) {
    messages.ask_stream(assume_yes, *word_list_stream, merge);
  } else if (export_run) {
    messages.ask_export(assume_yes, word_list_name(), merge);
  } else {
    messages.ask_import(assume_yes, word_list_name(), merge);
  }
  return answered_yes(*this);
}

bool Run::confirmed_everywhere(std::size_t lists, bool export_run) const {
  if (dry_run) return true;
  messages.ask_everywhere(assume_yes, lists, export_run);
  return answered_yes(*this);
}

std::unique_ptr<platform::FileLock> Run::take_turn(
    const std::string& path, const std::function<void(const platform::Failure&)>& cannot_make,
    ListFile* reading) const {
  // The list's bytes start afresh when the lock gives another file.
  const auto lock = [&](std::chrono::milliseconds wait) {
    if (!reading) return file_system.lock(path, wait);
    const platform::File* before = reading->file.get();
    auto attempt = file_system.lock_read(path, wait, reading->file);
    if (reading->file.get() != before) reading->restart();
    return attempt;
  };
  auto attempt = lock(std::chrono::milliseconds(0));
  if (attempt.held_elsewhere) {
    const auto shown_wait = std::chrono::ceil<std::chrono::seconds>(turn_wait);
    messages.waiting_for_turn(path, shown_wait);
    attempt = lock(turn_wait);
    if (attempt.held_elsewhere) {
      messages.turn_not_given(path, shown_wait);
      return nullptr;
    }
  }
  if (attempt.lock) return std::move(attempt.lock);
  const platform::Failure failure = file_system.failure();
  if (lock_refused(failure)) {
    messages.cannot_lock(path, failure);
  } else {
    cannot_make(failure);
  }
  return nullptr;
}

bool Run::put_in_place(platform::Replacement& replacement, const std::string& path,
                       const std::function<void()>& close_old) const {
  close_old();
  if (dry_run) return true;
  if (replacement.commit()) {
    messages.replaced(path);
    return true;
  }
  messages.cannot_write(path, replacement.failure());
  return false;
}

}  // namespace viruvu::driver
