#pragma once

#include "driver/run_context.h"

namespace viruvu::driver {

// Option R: after the user's yes, writes every word of the dictionary, in
// dictionary order, one per line into the word list, replacing what it held.
// Returns the exit status.
int export_run(RunContext& run);

}  // namespace viruvu::driver
