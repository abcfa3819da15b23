// The console of a Windows host. A console window is given the messages as
// UTF-16 (WriteConsoleW), whatever its code page; redirected output gets
// UTF-8 bytes with CR LF line ends.

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "platform/console.h"
#include "platform/windows_text.h"

namespace viruvu::platform {
namespace {

// The messages are written with "\n"; this is the one place that gives them
// Windows' line end.
std::string with_line_ends(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

bool is_console_window(DWORD handle_id) {
  DWORD mode;
  return ::GetConsoleMode(::GetStdHandle(handle_id), &mode) != 0;
}

class WindowsConsole final : public Console {
 public:
  WindowsConsole() {
    // Line ends are the console's own doing, so no byte is translated.
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
  }

  void print(std::string_view text) override {
    if (!write(STD_OUTPUT_HANDLE, stdout, with_line_ends(text))) failed_ = true;
  }

  void print_error(std::string_view line) override {
    write(STD_ERROR_HANDLE, stderr, with_line_ends(std::string(line) + "\n"));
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
  bool write(DWORD handle_id, std::FILE* stream, const std::string& text) {
    if (!is_console_window(handle_id)) {
      return std::fwrite(text.data(), 1, text.size(), stream) == text.size();
    }
    std::fflush(stream);
    const std::wstring wide = widen(text);
    DWORD written = 0;
    return ::WriteConsoleW(::GetStdHandle(handle_id), wide.data(), static_cast<DWORD>(wide.size()),
                           &written, nullptr) &&
           written == wide.size();
  }

  bool failed_ = false;
};

}  // namespace

Console& standard_console() {
  static WindowsConsole console;
  return console;
}

}  // namespace viruvu::platform
