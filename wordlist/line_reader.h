#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "wordlist/byte_source.h"

namespace viruvu::wordlist {

// How a text list's lines are held: in bytes (UTF-8 or a single-byte
// encoding), or in UTF-16 units of either byte order.
enum class LineUnits { bytes, utf16_le, utf16_be };

// One line of a text list.
struct Line {
  std::string bytes = {};    // as they stand in the file, without the line end
  std::string end = {};      // the line end that followed: LF, CR LF, or none at the end
  std::size_t number = 0;    // from 1
  std::uint64_t offset = 0;  // in the file, of its first byte
  bool cut = false;          // longer than kLongestLine: the rest was passed over
};

// The longest line kept whole; any list a program writes has far shorter
// ones, and a longer one costs no more memory than this.
inline constexpr std::size_t kLongestLine = 65536;

// Reads a text list line by line. A line ends at LF; a CR right before it
// belongs to the line end.
class LineReader {
 public:
  LineReader(platform::File& file, std::uint64_t start, LineUnits units)
      : bytes_(file, start), units_(units) {}

  std::optional<Line> next();

  // True when reading the file failed; the lines then ended early.
  bool failed() const { return bytes_.failed(); }
  std::string failure() const { return bytes_.failure(); }

 private:
  // The next unit (a byte, or a UTF-16 unit's two bytes), or nothing.
  std::optional<std::string> next_unit();
  bool is_unit_of(const std::string& unit, char ascii) const;

  FileBytes bytes_;
  LineUnits units_;
  std::size_t number_ = 0;
  bool ended_ = false;
};

}  // namespace viruvu::wordlist
