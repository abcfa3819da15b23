#pragma once

#include <cstdint>
#include <span>

#include "platform/file.h"

namespace viruvu::platform {

// Writes `data` at `offset` by calls of `write_once(offset, data)`, each one
// system transfer. A transfer the system cut short (a full disk, the file
// size limit) is carried on from where it stopped, so that the bytes that
// did not fit bring back the system's reason; the bytes that reached the
// file are still reported exactly.
template <typename WriteOnce>
Transfer whole_write(std::uint64_t offset, std::span<const std::uint8_t> data,
                     WriteOnce write_once) {
  Transfer written;
  while (written.bytes < data.size()) {
    const Transfer part = write_once(offset + written.bytes, data.subspan(written.bytes));
    if (written.bytes == 0) written.positioned = part.positioned;
    written.bytes += part.bytes;
    written.error = part.error;
    if (part.error || part.bytes == 0) break;
  }
  return written;
}

}  // namespace viruvu::platform
