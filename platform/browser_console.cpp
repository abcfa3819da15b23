// The console of the browser build: the page's call gives standard input
// as text before the run and takes standard output and error back after
// it. Nothing printed can be lost on the way, so flush() is always true.

#include <emscripten.h>

#include "platform/console.h"

namespace viruvu::platform {
namespace {

EM_JS(void, viruvu_print, (int stream, const char* text, std::size_t size),
      { viruvuHost.streams.print(stream, HEAPU8.slice(text, text + size)); });

EM_JS(int, viruvu_read_char, (), { return viruvuHost.streams.readChar(); });

constexpr int kStandardOutput = 1;
constexpr int kStandardError = 2;

class BrowserConsole final : public Console {
 public:
  void print(std::string_view text) override { viruvu_print(messages_, text.data(), text.size()); }

  void print_error(std::string_view line) override {
    const std::string text = std::string(line) + '\n';
    viruvu_print(kStandardError, text.data(), text.size());
  }

  int read_char() override { return viruvu_read_char(); }
  bool flush() override { return true; }
  std::string failure() const override { return {}; }
  void messages_to_standard_error() override { messages_ = kStandardError; }

 private:
  int messages_ = kStandardOutput;
};

}  // namespace

// The page runs the program again and again in one process: each run
// takes the console afresh, its messages on standard output whatever the
// run before it did with them.
Console& standard_console() {
  static BrowserConsole console;
  console = BrowserConsole();
  return console;
}

}  // namespace viruvu::platform
