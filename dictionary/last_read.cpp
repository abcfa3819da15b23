#include "dictionary/last_read.h"

#include <algorithm>

namespace viruvu::dictionary {

platform::Transfer LastReadKept::read_at(std::uint64_t offset, std::span<std::uint8_t> buffer) {
  if (!kept_ || offset != offset_ || buffer.size() != bytes_.size()) {
    bytes_.resize(buffer.size());
    transfer_ = file_.read_at(offset, bytes_);
    offset_ = offset;
    kept_ = !transfer_.error;
  }
  std::copy_n(bytes_.begin(), transfer_.bytes, buffer.begin());
  return transfer_;
}

platform::Transfer LastReadKept::write_at(std::uint64_t offset,
                                          std::span<const std::uint8_t> data) {
  kept_ = false;
  return file_.write_at(offset, data);
}

}  // namespace viruvu::dictionary
