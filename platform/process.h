#pragma once

namespace viruvu::platform {

// Readies the process before it opens anything:
//   - standard input, output and error are never left closed: a closed one
//     is opened on the null device (output and error for reading only, so
//     that every message written there fails and the run ends with status
//     1; input for writing only, so that a list read there fails rather
//     than read as empty), so no file the program opens can take its
//     number and receive the messages;
//   - a closed pipe or a file size limit makes a write fail instead of
//     ending the program part-way;
//   - an interrupt, hangup or termination removes the temporary file of a
//     replacement under way before the program ends as the signal would end
//     it.
void prepare_process();

}  // namespace viruvu::platform
