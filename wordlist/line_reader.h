#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/charset.h"
#include "wordlist/byte_source.h"
#include "wordlist/limits.h"
#include "wordlist/utf8_reader.h"

namespace viruvu::wordlist {

// One line of a text list.
struct Line {
  std::string bytes = {};        // as they stand in the file, without the line end
  std::string end = {};          // the line end that followed: LF, CR LF, or none at the end
  std::size_t number = 0;        // from 1
  std::uint64_t offset = 0;      // in the file, of its first byte
  std::uint64_t end_offset = 0;  // in the file, past its line end
  bool cut = false;              // longer than kLongestLine: only its first bytes are held
  // Every byte of its text, held or not, is UTF-8, as far as the reader
  // checks (check_utf8()).
  bool utf8 = true;
};

// Reads a text list line by line, in whole code units of the list's
// charset. A line ends at LF; a CR right before it belongs to the line end.
// The lines are found in what is read ahead, many bytes at a time.
class LineReader {
 public:
  LineReader(FileBytes& bytes, platform::CodeUnits units)
      : bytes_(bytes), unit_bytes_(platform::unit_bytes(units)), units_(units) {}

  // The next line; nothing once the file has ended, or once reading it
  // failed (which the bytes tell), even part-way through a line.
  std::optional<Line> next();

  // Whether the lines from the next on are checked for UTF-8 (Line::utf8),
  // in a list of bytes.
  void check_utf8(bool check) { check_utf8_ = check; }

 private:
  // The value of the code unit at `unit`.
  std::uint32_t value_of(const char* unit) const;
  std::size_t before_line_feed(std::string_view bytes) const;
  void add_text(Line& line, std::string_view units);

  FileBytes& bytes_;
  std::size_t unit_bytes_;
  platform::CodeUnits units_;
  std::size_t number_ = 0;
  bool ended_ = false;
  // Of the line being read: the bytes of its text so far, held or not, and
  // its last unit when that is a CR.
  std::uint64_t text_bytes_ = 0;
  std::string pending_cr_;
  bool check_utf8_ = false;
  Utf8Check utf8_;
};

}  // namespace viruvu::wordlist
