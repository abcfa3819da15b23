#pragma once

#include <string>

#include "platform/console.h"

namespace viruvu::testing {

// A console whose input is given in advance and whose output is kept.
class ScriptedConsole final : public platform::Console {
 public:
  explicit ScriptedConsole(std::string input) : input_(std::move(input)) {}

  void print(std::string_view text) override { output_ += text; }
  int read_char() override {
    if (next_ == input_.size()) return -1;
    return static_cast<unsigned char>(input_[next_++]);
  }

  bool flush() override { return true; }

  const std::string& output() const { return output_; }

 private:
  std::string input_;
  std::size_t next_ = 0;
  std::string output_;
};

}  // namespace viruvu::testing
