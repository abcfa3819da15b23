#pragma once

#include "driver/run_context.h"

namespace viruvu::driver {

// Option W: after the user's yes, builds a new dictionary from the words of
// the word list and puts it in the place of the old one. The old dictionary
// is replaced only once the new one is complete and on disk; after any
// failure it stays as it was. Returns the exit status.
int import_run(RunContext& run);

}  // namespace viruvu::driver
