#include "dictionary/record_io.h"

namespace viruvu::dictionary {
namespace {

RecordIo outcome_of(platform::Transfer transfer, std::size_t size) {
  if (!transfer.positioned) return RecordIo::unpositioned;
  return transfer.bytes == size ? RecordIo::whole : RecordIo::short_transfer;
}

}  // namespace

RecordIo read_record(platform::File& file, std::uint32_t offset, std::span<std::uint8_t> record) {
  return outcome_of(file.read_at(offset, record), record.size());
}

RecordIo write_record(platform::File& file, std::uint32_t offset,
                      std::span<const std::uint8_t> record) {
  return outcome_of(file.write_at(offset, record), record.size());
}

std::int16_t status_of(RecordIo outcome, std::int16_t unpositioned, std::int16_t short_transfer) {
  switch (outcome) {
    case RecordIo::whole:
      return 0;
    case RecordIo::unpositioned:
      return unpositioned;
    case RecordIo::short_transfer:
      return short_transfer;
  }
  return short_transfer;
}

}  // namespace viruvu::dictionary
