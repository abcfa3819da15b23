#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include "platform/posix_interrupt_cleanup.h"
#include "platform/process.h"

namespace viruvu::platform {
namespace {

// Opens the null device on each standard descriptor that is closed, the
// wrong way round: input for writing, output and error for reading. open()
// takes the lowest free number, so each lands on its own.
void fill_closed_standard_descriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1) continue;
    ::open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
  }
}

}  // namespace

void prepare_process() {
  fill_closed_standard_descriptors();
  // A closed pipe on standard output shows as a failed write, and a write
  // past the file size limit fails with EFBIG, like a full disk.
  ::signal(SIGPIPE, SIG_IGN);
  ::signal(SIGXFSZ, SIG_IGN);
  remove_temporaries_on_signals();
}

}  // namespace viruvu::platform
