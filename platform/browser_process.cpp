#include "platform/process.h"

namespace viruvu::platform {

// A run in the page has its standard streams from the page's call, which
// are always there, no signals and no file size limit: there is nothing to
// ready.
void prepare_process() {}

}  // namespace viruvu::platform
