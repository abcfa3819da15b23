#include "platform/console.h"

#include <cstdio>

namespace viruvu::platform {
namespace {

class StandardConsole final : public Console {
 public:
  void print(std::string_view text) override { std::fwrite(text.data(), 1, text.size(), stdout); }

  int read_char() override {
    std::fflush(stdout);
    const int c = std::getchar();
    return c == EOF ? -1 : c;
  }
};

}  // namespace

Console& standard_console() {
  static StandardConsole console;
  return console;
}

}  // namespace viruvu::platform
