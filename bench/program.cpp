#include "bench/program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstring>
#include <string_view>

extern char** environ;

namespace viruvu::benchmarks {
namespace {

std::string& chosen() {
  static std::string path = VIRUVU_BINARY;
  return path;
}

}  // namespace

void choose_program(int& argc, char** argv) {
  constexpr std::string_view kOption = "--viruvu=";
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument.starts_with(kOption)) {
      chosen() = argument.substr(kOption.size());
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
}

const std::string& program() { return chosen(); }

Measured measure(const std::vector<std::string>& arguments) {
  std::vector<std::string> strings = arguments;
  std::vector<char*> argv;
  for (auto& s : strings) argv.push_back(s.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return {};
  int status = 0;
  rusage usage{};
  const bool exited = wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status);
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  if (!exited) return {};
  return {took.count(), usage.ru_maxrss, WEXITSTATUS(status)};
}

Measured measure_shell(const std::string& command) { return measure({"/bin/sh", "-c", command}); }

}  // namespace viruvu::benchmarks
