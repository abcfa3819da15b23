#pragma once

#include <string>
#include <vector>

namespace viruvu::testing {

struct ProgramRun {
  std::string out;  // standard output
  std::string err;  // standard error
  int status = -1;  // exit status, or -1 when killed by a signal
};

// Runs the built viruvu binary with `arguments`, `input` on its standard
// input (closed after it) and both output streams captured.
ProgramRun run_viruvu(const std::vector<std::string>& arguments, const std::string& input = "");

// The banner every run begins with.
extern const std::string kBanner;
// The usage text.
extern const std::string kUsage;

}  // namespace viruvu::testing
