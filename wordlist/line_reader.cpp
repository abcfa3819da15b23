#include "wordlist/line_reader.h"

namespace viruvu::wordlist {

std::optional<std::uint32_t> LineReader::next_unit(std::string& unit) {
  unit.clear();
  for (std::size_t i = 0; i < unit_bytes_; ++i) {
    const int byte = bytes_.next_byte();
    if (byte < 0) break;
    unit += static_cast<char>(byte);
  }
  if (unit.empty()) return std::nullopt;
  if (unit.size() < unit_bytes_) return 0xFFFFFFFF;  // no whole unit: the converter refuses it
  std::uint32_t value = 0;
  const bool big_endian =
      units_ == platform::CodeUnits::utf16_be || units_ == platform::CodeUnits::utf32_be;
  for (std::size_t i = 0; i < unit.size(); ++i) {
    const auto byte = static_cast<std::uint8_t>(unit[big_endian ? i : unit.size() - 1 - i]);
    value = value << 8 | byte;
  }
  return value;
}

std::optional<Line> LineReader::next() {
  if (ended_) return std::nullopt;
  Line line{.number = ++number_, .offset = bytes_.offset()};
  std::string unit;
  std::string pending_cr;  // a CR, held until it is known whether LF follows
  const auto hold = [&](const std::string& bytes) {
    if (line.bytes.size() + bytes.size() <= kLongestLine) {
      line.bytes += bytes;
    } else {
      line.cut = true;
    }
  };
  for (auto value = next_unit(unit);; value = next_unit(unit)) {
    if (!value) {
      // The file ends: after a line end, with no further line.
      ended_ = true;
      hold(pending_cr);
      line.end_offset = bytes_.offset();
      if (line.end_offset == line.offset || bytes_.failed()) return std::nullopt;
      return line;
    }
    if (*value == '\n') {
      line.end = pending_cr + unit;
      line.end_offset = bytes_.offset();
      return line;
    }
    hold(pending_cr);
    pending_cr.clear();
    if (*value == '\r') {
      pending_cr = unit;
    } else {
      hold(unit);
    }
  }
}

}  // namespace viruvu::wordlist
