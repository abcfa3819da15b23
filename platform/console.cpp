#include "platform/console.h"

#include <csignal>
#include <cstdio>

namespace viruvu::platform {
namespace {

class StandardConsole final : public Console {
 public:
  StandardConsole() {
#ifdef SIGPIPE
    // A closed pipe on standard output shows as a failed write, not as the
    // end of the program part-way through a run.
    std::signal(SIGPIPE, SIG_IGN);
#endif
  }

  void print(std::string_view text) override {
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) failed_ = true;
  }

  int read_char() override {
    flush();
    const int c = std::getchar();
    return c == EOF ? -1 : c;
  }

  bool flush() override {
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) failed_ = true;
    return !failed_;
  }

 private:
  bool failed_ = false;
};

}  // namespace

Console& standard_console() {
  static StandardConsole console;
  return console;
}

}  // namespace viruvu::platform
