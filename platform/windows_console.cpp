// The console of a Windows host. A console window is given the messages as
// UTF-16 (WriteConsoleW), whatever its code page; redirected output gets
// UTF-8 bytes with CR LF line ends (WriteFile). Standard output is held
// back and sent in whole lines, a block of them at a time, so that a run
// takes a few writes rather than one a message; the question and the end
// of the run send what is held, and so does a line on standard error,
// which must follow the lines before it. When standard output carries a
// word list, the messages go to standard error the same way.

#include <windows.h>

#include <cstdio>
#include <string>

#include "platform/console.h"
#include "platform/windows_text.h"

namespace viruvu::platform {
namespace {

// Standard output is sent once this much is held back.
constexpr std::size_t kBlock = 4096;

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

// Writes all of `text`, which holds whole characters, to `handle`: as
// characters to a console window, as bytes to anything else. Returns 0, or
// the error that stopped it.
DWORD send(HANDLE handle, const std::string& text) {
  if (text.empty()) return 0;
  DWORD mode;
  if (::GetConsoleMode(handle, &mode)) {
    const std::wstring wide = widen(text);
    DWORD written = 0;
    if (!::WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr)) {
      return ::GetLastError();
    }
    return written == wide.size() ? 0 : ERROR_WRITE_FAULT;
  }
  for (std::size_t sent = 0; sent < text.size();) {
    DWORD written = 0;
    if (!::WriteFile(handle, text.data() + sent, static_cast<DWORD>(text.size() - sent), &written,
                     nullptr)) {
      return ::GetLastError();
    }
    // A write that took nothing without failing would never end.
    if (written == 0) return ERROR_WRITE_FAULT;
    sent += written;
  }
  return 0;
}

class WindowsConsole final : public Console {
 public:
  void print(std::string_view text) override {
    held_ += with_line_ends(text);
    if (held_.size() >= kBlock) send_lines();
  }

  void print_error(std::string_view line) override {
    send_held();
    send(::GetStdHandle(STD_ERROR_HANDLE), with_line_ends(std::string(line) + "\n"));
  }

  int read_char() override {
    flush();
    const int c = std::getchar();
    return c == EOF ? -1 : c;
  }

  bool flush() override {
    send_held();
    return failure_.empty();
  }

  std::string failure() const override { return failure_; }

  void messages_to_standard_error() override { messages_ = STD_ERROR_HANDLE; }

 private:
  // Sends the whole lines held back, keeping a line not yet ended.
  void send_lines() {
    const std::size_t end = held_.rfind('\n');
    if (end == std::string::npos) return;
    send_output(held_.substr(0, end + 1));
    held_.erase(0, end + 1);
  }

  void send_held() {
    send_output(held_);
    held_.clear();
  }

  // Sends `text` where the messages go, keeping the reason of the first
  // failure.
  void send_output(const std::string& text) {
    const DWORD error = send(::GetStdHandle(messages_), text);
    if (error != 0 && failure_.empty()) failure_ = system_reason(error);
  }

  DWORD messages_ = STD_OUTPUT_HANDLE;
  std::string held_;
  std::string failure_;
};

}  // namespace

Console& standard_console() {
  static WindowsConsole console;
  return console;
}

}  // namespace viruvu::platform
