#include "tests/run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace viruvu::testing {
namespace {

void check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(what);
}

// Feeds `input` into `in` and collects `out` and `err` until both close.
void exchange(int in, int out, int err, const std::string& input, ProgramRun& run) {
  std::size_t fed = 0;
  if (input.empty()) {
    ::close(in);
    in = -1;
  }
  while (out >= 0 || err >= 0) {
    pollfd fds[3] = {{in, POLLOUT, 0}, {out, POLLIN, 0}, {err, POLLIN, 0}};
    check(::poll(fds, 3, -1) >= 0, "poll");
    if (in >= 0 && (fds[0].revents & (POLLOUT | POLLERR | POLLHUP))) {
      const ssize_t n = ::write(in, input.data() + fed, input.size() - fed);
      fed += n > 0 ? static_cast<std::size_t>(n) : input.size();
      if (fed >= input.size()) {
        ::close(in);
        in = -1;
      }
    }
    int* streams[2] = {&out, &err};
    std::string* texts[2] = {&run.out, &run.err};
    for (int i = 0; i < 2; ++i) {
      if (*streams[i] < 0 || !(fds[i + 1].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char buffer[4096];
      const ssize_t n = ::read(*streams[i], buffer, sizeof buffer);
      if (n > 0) {
        texts[i]->append(buffer, static_cast<std::size_t>(n));
      } else {
        ::close(*streams[i]);
        *streams[i] = -1;
      }
    }
  }
  if (in >= 0) ::close(in);
}

}  // namespace

ProgramRun run_viruvu(const std::vector<std::string>& arguments, const std::string& input) {
  ::signal(SIGPIPE, SIG_IGN);  // the program may end without reading its input
  int in[2], out[2], err[2];
  check(::pipe2(in, O_CLOEXEC) == 0 && ::pipe2(out, O_CLOEXEC) == 0 && ::pipe2(err, O_CLOEXEC) == 0,
        "pipe");
  std::vector<std::string> argv_strings{VIRUVU_BINARY};
  argv_strings.insert(argv_strings.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (auto& argument : argv_strings) argv.push_back(argument.data());
  argv.push_back(nullptr);

  const pid_t child = ::fork();
  check(child >= 0, "fork");
  if (child == 0) {
    ::dup2(in[0], 0);
    ::dup2(out[1], 1);
    ::dup2(err[1], 2);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);

  ProgramRun run;
  exchange(in[1], out[0], err[0], input, run);
  int status = 0;
  check(::waitpid(child, &status, 0) == child, "waitpid");
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

const std::string kBanner =
    "Quendra Personal Dictionary Utility\n"
    "Release 1.0\n"
    "Copyright (c) 2026 the viruvu developers.\n"
    "Distributed under the MIT License.\n"
    "\n";

const std::string kUsage =
    "\n"
    "Correct usage: VIRUVU option qnpath lexpath\n"
    "\n"
    "Where: option = R    Uses the spelling system personal\n"
    "                     dictionary to create PERSONAL.LEX\n"
    "\n"
    "       option = W    Uses PERSONAL.LEX to create the\n"
    "                     spelling system personal dictionary\n"
    "\n"
    "       qnpath =      Where the spelling system personal\n"
    "                     dictionary can be found\n"
    "\n"
    "      lexpath =      Where PERSONAL.LEX can be found\n";

}  // namespace viruvu::testing
