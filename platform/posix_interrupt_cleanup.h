#pragma once

#include <signal.h>

#include <string>

namespace viruvu::platform {

// The temporary files that a signal ending the program must not leave
// behind: each is a name in a directory open as `directory`. The record is
// kept where the signal handler can read it without allocating.
//
// Returns a ticket for forget_temporary(), or -1 when no room is left.
int remember_temporary(int directory, const std::string& name);
void forget_temporary(int ticket);

// Holds SIGINT, SIGTERM and SIGHUP back while it lives; one that comes
// meanwhile is handled as it ends. A file created and remembered under one,
// or removed and forgotten, is never left between the two steps.
class SignalsHeldBack {
 public:
  SignalsHeldBack();
  ~SignalsHeldBack();
  SignalsHeldBack(const SignalsHeldBack&) = delete;
  SignalsHeldBack& operator=(const SignalsHeldBack&) = delete;

 private:
  sigset_t previous_;
};

// Has SIGINT, SIGTERM and SIGHUP remove every remembered file, then end the
// program as the signal would have. A signal the process was started with
// ignored (as nohup does with SIGHUP) stays ignored.
void remove_temporaries_on_signals();

}  // namespace viruvu::platform
