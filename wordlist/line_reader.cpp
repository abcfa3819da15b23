#include "wordlist/line_reader.h"

#include <algorithm>
#include <cstring>

namespace viruvu::wordlist {

std::uint32_t LineReader::value_of(const char* unit) const {
  const bool big_endian =
      units_ == platform::CodeUnits::utf16_be || units_ == platform::CodeUnits::utf32_be;
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < unit_bytes_; ++i) {
    const auto byte = static_cast<std::uint8_t>(unit[big_endian ? i : unit_bytes_ - 1 - i]);
    value = value << 8 | byte;
  }
  return value;
}

// The whole units of `bytes` before the first LF, or all of them when none
// is LF. An LF unit holds the byte 0x0A where its low byte stands, and NUL
// in the others.
std::size_t LineReader::before_line_feed(std::string_view bytes) const {
  const std::size_t whole = bytes.size() - bytes.size() % unit_bytes_;
  const bool big_endian =
      units_ == platform::CodeUnits::utf16_be || units_ == platform::CodeUnits::utf32_be;
  const std::size_t low = big_endian ? unit_bytes_ - 1 : 0;
  for (std::size_t from = low; from < whole;) {
    const void* found = std::memchr(bytes.data() + from, '\n', whole - from);
    if (!found) break;
    const auto at = static_cast<std::size_t>(static_cast<const char*>(found) - bytes.data());
    const std::size_t unit = at - at % unit_bytes_;
    if (at % unit_bytes_ == low && value_of(bytes.data() + unit) == '\n') return unit;
    from = at + 1;
  }
  return whole;
}

// The line's text, its first kLongestLine bytes held: every unit but a CR
// right before the LF, which belongs to the line end. A CR last is held
// apart too, until it is known whether LF follows.
void LineReader::add_text(Line& line, std::string_view units) {
  if (units.empty()) return;
  line.bytes.append(units.substr(0, kLongestLine - std::min(line.bytes.size(), kLongestLine)));
  text_bytes_ += units.size();
  if (check_utf8_) utf8_.add(units);
  const std::string_view last = units.substr(units.size() - std::min(units.size(), unit_bytes_));
  const bool cr = last.size() == unit_bytes_ && value_of(last.data()) == '\r';
  pending_cr_.assign(cr ? last : std::string_view());
}

std::optional<Line> LineReader::next() {
  if (ended_) return std::nullopt;
  Line line{.number = ++number_, .offset = bytes_.offset()};
  text_bytes_ = 0;
  pending_cr_.clear();
  utf8_ = Utf8Check();
  for (;;) {
    bytes_.peek(unit_bytes_);  // at least one whole unit ahead, unless the file ends
    const std::string_view ahead = bytes_.ahead();
    if (ahead.size() < unit_bytes_) {
      // The file ends: after a line end, with no further line; or with a
      // unit cut short, which no converter takes.
      ended_ = true;
      add_text(line, bytes_.take(ahead.size()));
      line.cut = text_bytes_ > kLongestLine;
      line.utf8 = !check_utf8_ || utf8_.valid();
      line.end_offset = bytes_.offset();
      if (line.end_offset == line.offset || bytes_.failed()) return std::nullopt;
      return line;
    }
    const std::size_t text = before_line_feed(ahead);
    add_text(line, bytes_.take(text));
    if (text == ahead.size() - ahead.size() % unit_bytes_) continue;  // no LF read ahead yet
    if (!pending_cr_.empty()) {
      text_bytes_ -= unit_bytes_;
      line.bytes.resize(std::min<std::uint64_t>(line.bytes.size(), text_bytes_));
    }
    line.end = pending_cr_;
    line.end += bytes_.take(unit_bytes_);
    line.cut = text_bytes_ > kLongestLine;
    line.utf8 = !check_utf8_ || utf8_.valid();
    line.end_offset = bytes_.offset();
    return line;
  }
}

}  // namespace viruvu::wordlist
