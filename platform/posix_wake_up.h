#pragma once

#include <signal.h>
#include <time.h>

#include <chrono>

namespace viruvu::platform {

// While it lasts, a blocking call of the thread that made it (a wait for a
// lock) is interrupted with EINTR at `deadline`, and again every
// `again` after it, should a wake-up come just before the call began. It
// wakes nothing before the deadline: a waiter for a lock that is woken
// loses its place in the queue. SIGALRM does the waking; the action it had
// is given back at the end.
class WakeUp {
 public:
  WakeUp(std::chrono::steady_clock::time_point deadline, std::chrono::milliseconds again);
  ~WakeUp();
  WakeUp(const WakeUp&) = delete;
  WakeUp& operator=(const WakeUp&) = delete;

  // 0 once it is set, or the system's error that kept it from being set.
  int error() const { return error_; }

 private:
  struct sigaction previous_ {};
  timer_t timer_{};
  bool handled_ = false;
  bool made_ = false;
  int error_ = 0;
};

}  // namespace viruvu::platform
