// The console of a POSIX host: the standard streams through stdio, whose
// buffer sends the messages out in blocks; the question flushes it.

#include <cstdio>

#include "platform/console.h"

namespace viruvu::platform {
namespace {

class PosixConsole final : public Console {
 public:
  void print(std::string_view text) override { std::fwrite(text.data(), 1, text.size(), stdout); }

  void print_error(std::string_view line) override {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }

  int read_char() override {
    flush();
    const int c = std::getchar();
    return c == EOF ? -1 : c;
  }

  // A write that failed leaves the stream's error indicator set, whether it
  // failed when printed or when the buffer went out.
  bool flush() override {
    std::fflush(stdout);
    return !std::ferror(stdout);
  }
};

}  // namespace

Console& standard_console() {
  static PosixConsole console;
  return console;
}

}  // namespace viruvu::platform
