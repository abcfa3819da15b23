#pragma once

#include <cstdint>
#include <span>

#include "platform/file.h"

namespace viruvu::platform {

// Moves all of `data` at `offset` by calls of `once(offset, data)`, each
// one transfer. A transfer cut short (by the system: a full disk, the file
// size limit; or a read that brings only part) is carried on from where it
// stopped, so that what could not be moved brings back the system's reason;
// a transfer that moves nothing (the end of the file) or fails ends it. The
// bytes that moved are reported exactly.
template <typename Byte, typename TransferOnce>
Transfer whole_transfer(std::uint64_t offset, std::span<Byte> data, TransferOnce once) {
  Transfer moved;
  while (moved.bytes < data.size()) {
    const Transfer part = once(offset + moved.bytes, data.subspan(moved.bytes));
    if (moved.bytes == 0) moved.positioned = part.positioned;
    moved.bytes += part.bytes;
    moved.error = part.error;
    if (part.error || part.bytes == 0) break;
  }
  return moved;
}

// The same, for a write by system calls: the hosts' files write so.
template <typename WriteOnce>
Transfer whole_write(std::uint64_t offset, std::span<const std::uint8_t> data,
                     WriteOnce write_once) {
  return whole_transfer(offset, data, write_once);
}

// A whole read or write of an open file: what a record or a buffer needs,
// where any file, or the test's in its place, may move less at a time.
inline Transfer read_whole(File& file, std::uint64_t offset, std::span<std::uint8_t> buffer) {
  return whole_transfer(offset, buffer, [&](std::uint64_t at, std::span<std::uint8_t> rest) {
    return file.read_at(at, rest);
  });
}
inline Transfer write_whole(File& file, std::uint64_t offset, std::span<const std::uint8_t> data) {
  return whole_transfer(offset, data, [&](std::uint64_t at, std::span<const std::uint8_t> rest) {
    return file.write_at(at, rest);
  });
}

}  // namespace viruvu::platform
