#pragma once

#include <string>

#include "platform/console.h"

namespace viruvu::testing {

// A console whose input is given in advance and whose output is kept.
class ScriptedConsole final : public platform::Console {
 public:
  explicit ScriptedConsole(std::string input) : input_(std::move(input)) {}

  void print(std::string_view text) override { (to_errors_ ? errors_ : output_) += text; }
  void print_error(std::string_view line) override {
    errors_ += line;
    errors_ += '\n';
  }
  int read_char() override {
    if (next_ == input_.size()) return -1;
    return static_cast<unsigned char>(input_[next_++]);
  }

  bool flush() override { return !flush_fails_; }
  std::string failure() const override { return failure_; }
  void messages_to_standard_error() override { to_errors_ = true; }

  // From now on flush() fails, for `reason` (the system's words, or none).
  void fail_flushes(std::string reason) {
    flush_fails_ = true;
    failure_ = std::move(reason);
  }

  const std::string& output() const { return output_; }
  const std::string& errors() const { return errors_; }

 private:
  std::string input_;
  std::size_t next_ = 0;
  std::string output_;
  std::string errors_;
  bool to_errors_ = false;
  bool flush_fails_ = false;
  std::string failure_;
};

}  // namespace viruvu::testing
