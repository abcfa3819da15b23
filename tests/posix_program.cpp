// The program under test on POSIX: fork, exec, pipes and poll.

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "tests/run_program.h"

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

struct Program::Process {
  pid_t pid = -1;
  int in = -1, out = -1, err = -1;
};

Program::Program(const std::vector<std::string>& arguments, const Launch& launch)
    : process_(std::make_unique<Process>()) {
  ::signal(SIGPIPE, SIG_IGN);  // the program may end without reading its input
  int in[2], out[2], err[2];
  check(::pipe2(in, O_CLOEXEC) == 0 && ::pipe2(out, O_CLOEXEC) == 0 && ::pipe2(err, O_CLOEXEC) == 0,
        "pipe");
  std::vector<std::string> argv_strings{VIRUVU_BINARY};
  argv_strings.insert(argv_strings.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (auto& argument : argv_strings) argv.push_back(argument.data());
  argv.push_back(nullptr);

  process_->pid = ::fork();
  check(process_->pid >= 0, "fork");
  if (process_->pid == 0) {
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
  process_->in = in[1];
  process_->out = out[0];
  process_->err = err[0];
  if (launch.output == Launch::Output::closed_pipe) close_fd(process_->out);
}

Program::~Program() {
  if (process_->pid > 0) {
    kill();
    wait();
  }
}

bool Program::read_output(int timeout_ms) {
  Process& p = *process_;
  if (p.out < 0 && p.err < 0) return false;
  pollfd fds[2] = {{p.out, POLLIN, 0}, {p.err, POLLIN, 0}};
  const int ready = ::poll(fds, 2, timeout_ms);
  check(ready >= 0, "poll");
  if (ready == 0) return false;
  int* streams[2] = {&p.out, &p.err};
  std::string* texts[2] = {&raw_out_, &run_.err};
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
  run_.out = normalised_line_ends(raw_out_);
  return true;
}

void Program::finish_input(const std::string& input) {
  int& in = process_->in;
  std::size_t fed = 0;
  while (in >= 0 && fed < input.size()) {
    const ssize_t n = ::write(in, input.data() + fed, input.size() - fed);
    if (n <= 0) break;  // the program has stopped reading
    fed += static_cast<std::size_t>(n);
  }
  close_fd(in);
}

void Program::kill() { ::kill(process_->pid, SIGKILL); }

ProgramRun Program::wait() {
  close_fd(process_->in);
  while (read_output(-1)) {
  }
  int status = 0;
  check(::waitpid(process_->pid, &status, 0) == process_->pid, "waitpid");
  process_->pid = -1;
  run_.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run_;
}

}  // namespace viruvu::testing
