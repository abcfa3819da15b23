#include "platform/process.h"

namespace viruvu::platform {

// Windows gives no file the number of a closed standard stream, and has
// neither SIGPIPE nor a file size limit. A console window's Ctrl-C ends the
// program at once; the temporary file it may leave is private to its
// writer until then and does not disturb the next run.
void prepare_process() {}

}  // namespace viruvu::platform
