#include "platform/posix_wake_up.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

// glibc names the member for the thread a timer signals from 2.38 on.
#ifndef sigev_notify_thread_id
#define sigev_notify_thread_id _sigev_un._tid
#endif

namespace viruvu::platform {
namespace {

void woken(int /*signal*/) {}

timespec timespec_of(std::chrono::nanoseconds span) {
  const auto seconds = std::chrono::floor<std::chrono::seconds>(span);
  return {.tv_sec = static_cast<time_t>(seconds.count()),
          .tv_nsec = static_cast<long>((span - seconds).count())};
}

}  // namespace

WakeUp::WakeUp(std::chrono::steady_clock::time_point deadline, std::chrono::milliseconds again) {
  struct sigaction action {};
  action.sa_handler = woken;  // without SA_RESTART, so that the call ends
  ::sigemptyset(&action.sa_mask);
  handled_ = ::sigaction(SIGALRM, &action, &previous_) == 0;
  sigevent event{};
  event.sigev_notify = SIGEV_THREAD_ID;
  event.sigev_signo = SIGALRM;
  event.sigev_notify_thread_id = ::gettid();
  // steady_clock is CLOCK_MONOTONIC. A time of zero would set nothing.
  made_ = handled_ && ::timer_create(CLOCK_MONOTONIC, &event, &timer_) == 0;
  const auto left = std::max<std::chrono::nanoseconds>(deadline - std::chrono::steady_clock::now(),
                                                       std::chrono::nanoseconds(1));
  const itimerspec when{.it_interval = timespec_of(again), .it_value = timespec_of(left)};
  if (!made_ || ::timer_settime(timer_, 0, &when, nullptr) != 0) error_ = errno;
}

// The timer goes first: a signal it sent meanwhile still finds the handler.
WakeUp::~WakeUp() {
  if (made_) ::timer_delete(timer_);
  if (handled_) ::sigaction(SIGALRM, &previous_, nullptr);
}

}  // namespace viruvu::platform
