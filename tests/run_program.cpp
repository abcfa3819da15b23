#include "tests/run_program.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace viruvu::testing {
namespace {

void check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(what);
}

void close_fd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// In the child, before exec: what `launch` asks beyond the standard pipes.
void prepare_child(const Launch& launch) {
  if (launch.output == Launch::Output::full_device) {
    const int full = ::open("/dev/full", O_WRONLY);
    ::dup2(full, 1);
  }
  if (launch.file_size_limit >= 0) {
    const rlimit limit{.rlim_cur = static_cast<rlim_t>(launch.file_size_limit),
                       .rlim_max = static_cast<rlim_t>(launch.file_size_limit)};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG
  }
  if (launch.user >= 0) {
    const auto id = static_cast<uid_t>(launch.user);
    if (::setgroups(0, nullptr) != 0 || ::setgid(id) != 0 || ::setuid(id) != 0) ::_exit(126);
  }
}

}  // namespace

Program::Program(const std::vector<std::string>& arguments, const Launch& launch) {
  ::signal(SIGPIPE, SIG_IGN);  // the program may end without reading its input
  int in[2], out[2], err[2];
  check(::pipe2(in, O_CLOEXEC) == 0 && ::pipe2(out, O_CLOEXEC) == 0 && ::pipe2(err, O_CLOEXEC) == 0,
        "pipe");
  std::vector<std::string> argv_strings{VIRUVU_BINARY};
  argv_strings.insert(argv_strings.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (auto& argument : argv_strings) argv.push_back(argument.data());
  argv.push_back(nullptr);

  pid_ = ::fork();
  check(pid_ >= 0, "fork");
  if (pid_ == 0) {
    ::dup2(in[0], 0);
    ::dup2(out[1], 1);
    ::dup2(err[1], 2);
    prepare_child(launch);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);
  in_ = in[1];
  out_ = out[0];
  err_ = err[0];
  if (launch.output == Launch::Output::closed_pipe) close_fd(out_);
}

Program::~Program() {
  if (pid_ > 0) {
    kill();
    wait();
  }
}

bool Program::read_output(int timeout_ms) {
  if (out_ < 0 && err_ < 0) return false;
  pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
  const int ready = ::poll(fds, 2, timeout_ms);
  check(ready >= 0, "poll");
  if (ready == 0) return false;
  int* streams[2] = {&out_, &err_};
  std::string* texts[2] = {&run_.out, &run_.err};
  for (int i = 0; i < 2; ++i) {
    if (*streams[i] < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
    char buffer[4096];
    const ssize_t n = ::read(*streams[i], buffer, sizeof buffer);
    if (n > 0) {
      texts[i]->append(buffer, static_cast<std::size_t>(n));
    } else {
      close_fd(*streams[i]);
    }
  }
  return true;
}

bool Program::wait_for_output(const std::string& text, int timeout_ms) {
  while (!run_.out.ends_with(text)) {
    if (!read_output(timeout_ms)) return false;
  }
  return true;
}

void Program::finish_input(const std::string& input) {
  std::size_t fed = 0;
  while (in_ >= 0 && fed < input.size()) {
    const ssize_t n = ::write(in_, input.data() + fed, input.size() - fed);
    if (n <= 0) break;  // the program has stopped reading
    fed += static_cast<std::size_t>(n);
  }
  close_fd(in_);
}

void Program::kill() { ::kill(pid_, SIGKILL); }

ProgramRun Program::wait() {
  close_fd(in_);
  while (read_output(-1)) {
  }
  int status = 0;
  check(::waitpid(pid_, &status, 0) == pid_, "waitpid");
  pid_ = -1;
  run_.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run_;
}

ProgramRun run_viruvu(const std::vector<std::string>& arguments, const std::string& input,
                      const Launch& launch) {
  Program program(arguments, launch);
  program.finish_input(input);
  return program.wait();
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

const std::string kOptions =
    "\n"
    "Options, before the option letter:\n"
    "  -y, --yes            answer yes before a file is replaced\n"
    "  -c, --codepage=CP    PERSONAL.LEX is UTF-8 text, the dictionary holds\n"
    "                       the DOS code page CP (437 or 850)\n"
    "  -h, --help           show this text\n"
    "  -V, --version        show the version\n"
    "  --                   end the options\n";

}  // namespace viruvu::testing
