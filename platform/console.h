#pragma once

#include <string>
#include <string_view>

namespace viruvu::platform {

// The program's console: its messages go to standard output, the reason of
// a failure to standard error, and the one question it asks is answered on
// standard input. A message that cannot be written (a closed pipe, a full
// disk) never stops the program; flush() tells afterwards whether all of
// them were.
class Console {
 public:
  virtual ~Console() = default;

  virtual void print(std::string_view text) = 0;

  // One line on standard error, given without its line end.
  virtual void print_error(std::string_view line) = 0;

  // Shows everything printed so far, then reads one character of the answer.
  // Returns the character as an unsigned byte, or -1 at the end of input.
  virtual int read_char() = 0;

  // Writes out what is still held back. False when any message printed so
  // far could not be written whole.
  virtual bool flush() = 0;

  // Why the first message that could not be written was not, in the
  // system's words, once flush() has said so; empty when the system gave
  // no reason.
  virtual std::string failure() const = 0;

  // From now on the messages go to standard error, in order with the
  // reasons there: standard output carries a word list. flush() then tells
  // whether they were written there.
  virtual void messages_to_standard_error() = 0;
};

// Standard output, error and input of the process.
Console& standard_console();

}  // namespace viruvu::platform
