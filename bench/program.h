#pragma once

// The benchmarks that run the program itself: which program, and one run
// of it, or of any other command, timed.

#include <string>
#include <vector>

namespace viruvu::benchmarks {

// The program the benchmarks run: the one built beside them, or the one
// --viruvu=PATH names, to set two builds side by side. Takes that argument
// out of the command line before the benchmark library reads it.
void choose_program(int& argc, char** argv);
const std::string& program();

struct Measured {
  double milliseconds = 0;  // wall clock, from the start to the exit
  long peak_kib = -1;       // the peak resident memory
  int status = -1;          // the exit status, or -1 when the command did not exit
};

// One run of `arguments` (the program's path first), its output thrown
// away and its standard input empty.
Measured measure(const std::vector<std::string>& arguments);

// One run of the shell's command line `command`.
Measured measure_shell(const std::string& command);

}  // namespace viruvu::benchmarks
