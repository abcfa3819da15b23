#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace viruvu::testing {

struct ProgramRun {
  std::string out;      // standard output, its line ends as "\n" whatever the platform
  std::string err;      // standard error, its line ends likewise
  std::string raw_out;  // standard output byte for byte, as a word list there has it
  int status = -1;      // exit status, or -1 when killed
  int signal = 0;       // POSIX: the signal that ended the program, if one did
};

// How the program is started, beyond its arguments.
struct Launch {
  // The program to run, when not viruvu itself (tests/ended_viruvu.cpp).
  std::string program{};
  // Standard output: a pipe the test reads, the full device (every write
  // fails), or a pipe whose reading end is closed at once.
  enum class Output { pipe, full_device, closed_pipe };
  Output output = Output::pipe;
  // Standard output: this file instead, its bytes so far kept, when not
  // empty.
  std::string output_file{};
  // POSIX, as root: the user to run as, when not -1, with that number as
  // its group too unless `group` says otherwise, and `groups` as its
  // supplementary groups. The program then runs from a copy that any user
  // may reach, since the build may lie where only root can enter.
  int user = -1;
  int group = -1;
  std::vector<int> groups{};
  long file_size_limit = -1;  // POSIX: the largest file it may write, when not -1
  std::vector<int> closed{};  // POSIX: standard descriptors (0, 1, 2) it starts without
  // Environment variables to set for it (a value) or to unset (none); the
  // others are the test's own.
  std::map<std::string, std::optional<std::string>> environment{};
  // Windows: the command line after the program's name as a user types it,
  // its quotes and backslashes as they stand, before any arguments.
  std::string typed{};
};

// The built viruvu binary, running with its standard streams on pipes.
class Program {
 public:
  explicit Program(const std::vector<std::string>& arguments, const Launch& launch = {});
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Reads standard output until it ends with `text`; false if the program
  // closes its output or `timeout_ms` passes first.
  bool wait_for_output(const std::string& text, int timeout_ms = 10000);
  // Likewise for standard error.
  bool wait_for_error(const std::string& text, int timeout_ms = 10000);

  // Writes `input` to the program's standard input and closes it.
  void finish_input(const std::string& input);

  // Ends the program at once, as a kill does.
  void kill();

#ifndef _WIN32
  // Sends the program `signal_number`.
  void signal(int signal_number);
#endif

  // Collects the rest of the output and waits for the program to end.
  ProgramRun wait();

 private:
  struct Process;  // the platform's handles on the running program

  // Reads whatever is ready on the output streams, waiting up to
  // `timeout_ms` (or without end when negative). False once both are
  // closed or nothing came in time.
  bool read_output(int timeout_ms);

  std::unique_ptr<Process> process_;
  std::string raw_out_;
  std::string raw_err_;
  ProgramRun run_;  // its texts with normalised line ends
};

// The text with every CR LF turned into LF: the line ends of the platform's
// console, as the tests compare them.
std::string normalised_line_ends(const std::string& text);

// Runs the program with `input` on its standard input (closed after it).
ProgramRun run_viruvu(const std::vector<std::string>& arguments, const std::string& input = "",
                      const Launch& launch = {});

// The banner every run begins with.
extern const std::string kBanner;
// The usage text.
extern const std::string kUsage;
// The check's option letter and the options, as --help shows them after
// the usage text.
extern const std::string kOptions;

}  // namespace viruvu::testing
