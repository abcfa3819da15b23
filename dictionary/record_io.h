#pragma once

#include <cstdint>
#include <span>

#include "platform/file.h"

namespace viruvu::dictionary {

// How the transfer of one record (a header, a block, an entry or a run of
// entries) at an absolute offset went.
enum class RecordIo { whole, unpositioned, short_transfer };

RecordIo read_record(platform::File& file, std::uint32_t offset, std::span<std::uint8_t> record);
RecordIo write_record(platform::File& file, std::uint32_t offset,
                      std::span<const std::uint8_t> record);

// The routine's status for that outcome: 0 when the record moved whole,
// otherwise the code the routine gives to that point of failure.
std::int16_t status_of(RecordIo outcome, std::int16_t unpositioned, std::int16_t short_transfer);

}  // namespace viruvu::dictionary
