#include "platform/console.h"

#include <csignal>
#include <cstdio>
#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "platform/windows_text.h"
#endif

namespace viruvu::platform {
namespace {

// The messages are written with "\n"; this is the one place that gives them
// the platform's line end.
#ifdef _WIN32
std::string with_line_ends(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}
#else
std::string_view with_line_ends(std::string_view text) { return text; }
#endif

class StandardConsole final : public Console {
 public:
  StandardConsole() {
#ifdef SIGPIPE
    // A closed pipe on standard output shows as a failed write, not as the
    // end of the program part-way through a run.
    std::signal(SIGPIPE, SIG_IGN);
#endif
#ifdef _WIN32
    // Line ends are the console's own doing, so no byte is translated; a
    // console window is given the messages as UTF-16, whatever its code page.
    ::_setmode(::_fileno(stdout), _O_BINARY);
    DWORD mode;
    window_ = ::GetConsoleMode(::GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
#endif
  }

  void print(std::string_view text) override {
    const auto out = with_line_ends(text);
#ifdef _WIN32
    if (window_) {
      const std::wstring wide = widen(out);
      DWORD written = 0;
      if (!::WriteConsoleW(::GetStdHandle(STD_OUTPUT_HANDLE), wide.data(),
                           static_cast<DWORD>(wide.size()), &written, nullptr) ||
          written != wide.size()) {
        failed_ = true;
      }
      return;
    }
#endif
    if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size()) failed_ = true;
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
#ifdef _WIN32
  bool window_ = false;  // standard output is a console window
#endif
};

}  // namespace

Console& standard_console() {
  static StandardConsole console;
  return console;
}

}  // namespace viruvu::platform
