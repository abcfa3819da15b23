#include "dictionary/record_io.h"

#include "platform/whole_write.h"

namespace viruvu::dictionary {
namespace {

RecordIo outcome_of(platform::Transfer transfer, std::size_t size) {
  if (!transfer.positioned) return RecordIo::unpositioned;
  return transfer.bytes == size ? RecordIo::whole : RecordIo::short_transfer;
}

}  // namespace

// A record moves in as many transfers as the file takes: one cut short is
// carried on, so that only the file's end or a failure cuts a record short.
RecordIo read_record(platform::File& file, std::uint32_t offset, std::span<std::uint8_t> record) {
  return outcome_of(platform::read_whole(file, offset, record), record.size());
}

RecordIo write_record(platform::File& file, std::uint32_t offset,
                      std::span<const std::uint8_t> record) {
  return outcome_of(platform::write_whole(file, offset, record), record.size());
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
