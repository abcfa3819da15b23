#pragma once

#include <cstdlib>

namespace viruvu::fuzz {

// A property the fuzzer checks: its failure is a finding.
inline void require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace viruvu::fuzz
