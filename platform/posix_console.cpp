// The console of a POSIX host: the standard streams through stdio, whose
// buffer sends the messages out in blocks; the question flushes it.

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/console.h"

namespace viruvu::platform {
namespace {

class PosixConsole final : public Console {
 public:
  void print(std::string_view text) override {
    if (std::fwrite(text.data(), 1, text.size(), messages_) != text.size()) note_failure();
  }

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
    if (std::fflush(messages_) != 0) note_failure();
    return !std::ferror(messages_);
  }

  // (A terminal's line can fail as it goes out with no short count to show
  // it, leaving only the stream's error indicator, and no reason.)
  std::string failure() const override { return failure_; }

  // Standard error is unbuffered, so the messages and the reasons keep
  // their order there.
  void messages_to_standard_error() override { messages_ = stderr; }

 private:
  // Keeps the reason of the first write that failed: a short fwrite() or
  // fflush() leaves it in errno. (A closed standard output was given the
  // null device, open for reading only, so its writes fail with EBADF.)
  void note_failure() {
    if (failure_.empty()) failure_ = std::strerror(errno);
  }

  std::FILE* messages_ = stdout;
  std::string failure_;
};

}  // namespace

Console& standard_console() {
  static PosixConsole console;
  return console;
}

}  // namespace viruvu::platform
