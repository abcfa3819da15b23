// The program under test on POSIX: fork, exec, pipes and poll.

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "tests/run_program.h"

namespace viruvu::testing {
namespace {

void check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(what);
}

// Marking the descriptor -1 makes a second call do nothing, and poll passes over a negative
// descriptor.
void close_fd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// A copy of the program in a folder of its own under the temporary
// directory, which every user may enter; removed when the tests end.
class ReachableCopy {
 public:
  ReachableCopy() {
    namespace fs = std::filesystem;
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder.
    const auto folder = fs::temp_directory_path() / ("viruvu-bin-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // Set explicitly because the umask may have narrowed the mode the folder was created with.
    fs::permissions(folder, fs::perms(0755));
    path_ = (folder / "viruvu").string();
    fs::copy_file(VIRUVU_BINARY, path_, fs::copy_options::overwrite_existing);
    fs::permissions(path_, fs::perms(0755));
  }
  ~ReachableCopy() {
    // The overload taking an error code reports a failed removal without throwing, which a
    // destructor must not do.
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(path_).parent_path(), ignored);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// A program named in the launch wins, then the built binary when no user is asked for. The copy is
// made at the first launch under another user and shared by later ones.
std::string binary_for(const Launch& launch) {
  if (!launch.program.empty()) return launch.program;
  if (launch.user < 0) return VIRUVU_BINARY;
  static const ReachableCopy copy;
  return copy.path();
}

// In the child, before exec: what `launch` asks beyond the standard pipes.
// The program starts with every signal at its default, so that it must
// ignore SIGPIPE and SIGXFSZ itself.
void prepare_child(const Launch& launch) {
  // An ignored signal stays ignored across exec, and the parent ignores SIGPIPE before it forks.
  for (const int signal_number : {SIGPIPE, SIGXFSZ, SIGINT, SIGTERM, SIGHUP}) {
    ::signal(signal_number, SIG_DFL);
  }
  // Standard output is already the pipe here; this replaces it with a device on which each write
  // fails for lack of space.
  if (launch.output == Launch::Output::full_device) {
    const int full = ::open("/dev/full", O_WRONLY);
    ::dup2(full, 1);
  }
  if (!launch.output_file.empty()) {
    const int file = ::open(launch.output_file.c_str(), O_WRONLY | O_APPEND | O_CREAT, 0644);
    ::dup2(file, 1);
  }
  // Closed after the redirections: a number freed earlier could be taken by the opens above.
  for (const int fd : launch.closed) ::close(fd);
  for (const auto& [name, value] : launch.environment) {
    if (value) {
      ::setenv(name.c_str(), value->c_str(), 1);
    } else {
      ::unsetenv(name.c_str());
    }
  }
  // Zero is a real limit, under which no file may grow; only a negative value leaves the limit
  // alone.
  if (launch.file_size_limit >= 0) {
    const rlimit limit{.rlim_cur = static_cast<rlim_t>(launch.file_size_limit),
                       .rlim_max = static_cast<rlim_t>(launch.file_size_limit)};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  if (launch.user >= 0) {
    const auto user = static_cast<uid_t>(launch.user);
    // Without a group the user's number serves: user 1000 and group -1 give group 1000.
    const auto group = static_cast<gid_t>(launch.group >= 0 ? launch.group : launch.user);
    const std::vector<gid_t> groups(launch.groups.begin(), launch.groups.end());
    // The groups change first, since after setuid the process may no longer have the right to
    // change them. An empty list drops the supplementary groups.
    if (::setgroups(groups.size(), groups.data()) != 0 || ::setgid(group) != 0 ||
        ::setuid(user) != 0) {
      ::_exit(126);
    }
  }
}

}  // namespace

// The parent's side of the child; -1 stands for no process or a closed pipe end.
struct Program::Process {
  pid_t pid = -1;
  int in = -1, out = -1, err = -1;
};

Program::Program(const std::vector<std::string>& arguments, const Launch& launch)
    : process_(std::make_unique<Process>()) {
  check(launch.typed.empty(), "no typed command line on POSIX");
  ::signal(SIGPIPE, SIG_IGN);  // the program may end without reading its input
  int in[2], out[2], err[2];
  // Close-on-exec keeps the spare pipe ends out of the program. Were it to inherit the writing end
  // of its own input, it would never see that input end. The copies dup2 makes lack the flag and
  // stay open.
  check(::pipe2(in, O_CLOEXEC) == 0 && ::pipe2(out, O_CLOEXEC) == 0 && ::pipe2(err, O_CLOEXEC) == 0,
        "pipe");
  // Closed before the program starts, however soon it writes: a write into
  // a pipe whose reader closes only later may well succeed.
  if (launch.output == Launch::Output::closed_pipe) {
    ::close(out[0]);
    out[0] = -1;
  }
  std::vector<std::string> argv_strings{binary_for(launch)};
  argv_strings.insert(argv_strings.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // These pointers lead into argv_strings, which must not change until exec.
  for (auto& argument : argv_strings) argv.push_back(argument.data());
  argv.push_back(nullptr);

  process_->pid = ::fork();
  check(process_->pid >= 0, "fork");
  if (process_->pid == 0) {
    ::dup2(in[0], 0);
    ::dup2(out[1], 1);
    ::dup2(err[1], 2);
    // Runs after the pipes are in place, so that its redirections and closings have the last word.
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
}

Program::~Program() {
  // After wait() the pid is -1 and nothing is left to do; otherwise the child is killed and
  // reaped.
  if (process_->pid > 0) {
    kill();
    wait();
  }
}

// Polls once and reads at most 4096 bytes from each ready stream. False means a timeout or both
// streams closed; true may also mean that a stream has just ended.
bool Program::read_output(int timeout_ms) {
  Process& p = *process_;
  if (p.out < 0 && p.err < 0) return false;
  pollfd fds[2] = {{p.out, POLLIN, 0}, {p.err, POLLIN, 0}};
  const int ready = ::poll(fds, 2, timeout_ms);
  check(ready >= 0, "poll");
  if (ready == 0) return false;
  int* streams[2] = {&p.out, &p.err};
  std::string* texts[2] = {&raw_out_, &raw_err_};
  for (int i = 0; i < 2; ++i) {
    // A hang-up counts as ready: bytes may still be waiting, and the read that returns 0 closes
    // the stream.
    if (*streams[i] < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
    char buffer[4096];
    const ssize_t n = ::read(*streams[i], buffer, sizeof buffer);
    if (n > 0) {
      texts[i]->append(buffer, static_cast<std::size_t>(n));
    } else {
      close_fd(*streams[i]);
    }
  }
  run_.raw_out = raw_out_;
  // The whole text is normalised anew, because a CR and its LF may arrive in separate reads.
  run_.out = normalised_line_ends(raw_out_);
  run_.err = normalised_line_ends(raw_err_);
  return true;
}

void Program::finish_input(const std::string& input) {
  int& in = process_->in;
  std::size_t fed = 0;
  while (in >= 0 && fed < input.size()) {
    // A write may take only part of the input, so the loop goes on from what was fed.
    const ssize_t n = ::write(in, input.data() + fed, input.size() - fed);
    if (n <= 0) break;  // the program has stopped reading
    fed += static_cast<std::size_t>(n);
  }
  // Closing the pipe is what tells the program its input has ended.
  close_fd(in);
}

void Program::kill() { ::kill(process_->pid, SIGKILL); }

void Program::signal(int signal_number) { ::kill(process_->pid, signal_number); }

ProgramRun Program::wait() {
  // Input is closed first, for a program still reading it would not end. Output is then drained
  // before waitpid, since a full pipe would block the program.
  close_fd(process_->in);
  while (read_output(-1)) {
  }
  int status = 0;
  check(::waitpid(process_->pid, &status, 0) == process_->pid, "waitpid");
  process_->pid = -1;
  // An exit with 3 gives status 3 and signal 0; a death by SIGKILL gives status -1 and signal 9.
  run_.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run_.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  return run_;
}

}  // namespace viruvu::testing
