#include "wordlist/line_reader.h"

namespace viruvu::wordlist {

std::optional<std::string> LineReader::next_unit() {
  const int first = bytes_.next_byte();
  if (first < 0) return std::nullopt;
  std::string unit(1, static_cast<char>(first));
  if (units_ == LineUnits::bytes) return unit;
  const int second = bytes_.next_byte();
  if (second < 0) return unit;  // half a unit: the converter refuses it
  unit += static_cast<char>(second);
  return unit;
}

bool LineReader::is_unit_of(const std::string& unit, char ascii) const {
  switch (units_) {
    case LineUnits::bytes:
      return unit.size() == 1 && unit[0] == ascii;
    case LineUnits::utf16_le:
      return unit.size() == 2 && unit[0] == ascii && unit[1] == '\0';
    case LineUnits::utf16_be:
      return unit.size() == 2 && unit[0] == '\0' && unit[1] == ascii;
  }
  return false;
}

std::optional<Line> LineReader::next() {
  if (ended_) return std::nullopt;
  Line line{.number = ++number_, .offset = bytes_.offset()};
  std::string pending_cr;  // a CR, held until it is known whether LF follows
  for (auto unit = next_unit();; unit = next_unit()) {
    if (!unit) {
      // The file ends: after a line end, with no further line.
      ended_ = true;
      line.bytes += pending_cr;
      if (line.bytes.empty() && !line.cut) return std::nullopt;
      return line;
    }
    if (is_unit_of(*unit, '\n')) {
      line.end = pending_cr + *unit;
      return line;
    }
    if (!pending_cr.empty()) {
      if (line.bytes.size() < kLongestLine) line.bytes += pending_cr;
      pending_cr.clear();
    }
    if (is_unit_of(*unit, '\r')) {
      pending_cr = *unit;
      continue;
    }
    if (line.bytes.size() + unit->size() <= kLongestLine) {
      line.bytes += *unit;
    } else {
      line.cut = true;
    }
  }
}

}  // namespace viruvu::wordlist
