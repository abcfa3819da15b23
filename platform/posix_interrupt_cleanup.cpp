#include "platform/posix_interrupt_cleanup.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstring>

namespace viruvu::platform {
namespace {

// A run has at most one replacement under way; the other slots are spare,
// for a test's or a second replacement's.
constexpr int kSlots = 4;

struct Slot {
  std::atomic<int> directory{-1};  // -1: free
  char name[NAME_MAX + 1] = {};
};

Slot slots[kSlots];

void remove_and_end(int signal_number) {
  for (Slot& slot : slots) {
    const int directory = slot.directory.load();
    if (directory >= 0) ::unlinkat(directory, slot.name, 0);
  }
  // The handler was reset to the default on entry (SA_RESETHAND); the
  // signal, blocked until the handler returns, then ends the program.
  ::raise(signal_number);
}

}  // namespace

int remember_temporary(int directory, const std::string& name) {
  if (name.size() > NAME_MAX) return -1;
  for (int ticket = 0; ticket < kSlots; ++ticket) {
    Slot& slot = slots[ticket];
    if (slot.directory.load() >= 0) continue;
    std::memcpy(slot.name, name.c_str(), name.size() + 1);
    slot.directory.store(directory);
    return ticket;
  }
  return -1;
}

void forget_temporary(int ticket) {
  if (ticket >= 0 && ticket < kSlots) slots[ticket].directory.store(-1);
}

SignalsHeldBack::SignalsHeldBack() {
  sigset_t held;
  sigemptyset(&held);
  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&held, signal_number);
  ::pthread_sigmask(SIG_BLOCK, &held, &previous_);
}

SignalsHeldBack::~SignalsHeldBack() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

void remove_temporaries_on_signals() {
  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction previous {};
    if (::sigaction(signal_number, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) {
      continue;
    }
    struct sigaction action {};
    action.sa_handler = remove_and_end;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal_number, &action, nullptr);
  }
}

}  // namespace viruvu::platform
