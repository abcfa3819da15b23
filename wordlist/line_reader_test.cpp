#include "wordlist/line_reader.h"

#include <gtest/gtest.h>

#include "testing/piece_file.h"

namespace viruvu::wordlist {
namespace {

using namespace std::string_literals;

struct Read {
  std::string bytes;
  std::string end;
  bool cut = false;

  bool operator==(const Read&) const = default;
};

void PrintTo(const Read& read, std::ostream* out) {
  *out << ::testing::PrintToString(read.bytes) << " ending " << ::testing::PrintToString(read.end)
       << (read.cut ? " cut" : "");
}

// Every line of `bytes`, read `piece` bytes at a time. The lines follow each
// other with no gap, numbered from 1, up to the end of the file.
std::vector<Read> lines_of(const std::string& bytes, platform::CodeUnits units, std::size_t piece) {
  testing::PieceFile file(bytes, piece);
  FileBytes source(file);
  LineReader reader(source, units);
  std::vector<Read> lines;
  std::uint64_t offset = 0;
  while (const auto line = reader.next()) {
    EXPECT_EQ(line->number, lines.size() + 1);
    EXPECT_EQ(line->offset, offset);
    offset = line->end_offset;
    lines.push_back({line->bytes, line->end, line->cut});
  }
  EXPECT_EQ(offset, bytes.size());
  EXPECT_FALSE(reader.next());
  return lines;
}

TEST(LineReader, CutsLinesAtLineFeedsInAnyPieces) {
  using platform::CodeUnits;
  struct Case {
    std::string name;
    CodeUnits units;
    std::string bytes;
    std::vector<Read> lines;
  };
  const std::string long_text(kLongestLine + 5, 'x');
  const Case cases[] = {
      {"empty", CodeUnits::bytes, "", {}},
      {"LF", CodeUnits::bytes, "apple\npear\n", {{"apple", "\n"}, {"pear", "\n"}}},
      {"CR LF", CodeUnits::bytes, "apple\r\npear\r\n", {{"apple", "\r\n"}, {"pear", "\r\n"}}},
      {"no end to the last", CodeUnits::bytes, "apple\npear", {{"apple", "\n"}, {"pear", ""}}},
      {"empty lines", CodeUnits::bytes, "\n\r\n\n", {{"", "\n"}, {"", "\r\n"}, {"", "\n"}}},
      {"a CR alone is text", CodeUnits::bytes, "a\rb\r\r\n", {{"a\rb\r", "\r\n"}}},
      {"a CR last is text", CodeUnits::bytes, "a\n\r", {{"a", "\n"}, {"\r", ""}}},
      {"UTF-16 LE",
       CodeUnits::utf16_le,
       "a\0\r\0\n\0\n\0b\0"s,
       {{"a\0"s, "\r\0\n\0"s}, {"", "\n\0"s}, {"b\0"s, ""}}},
      {"UTF-16 BE", CodeUnits::utf16_be, "\0a\0\r\0\n"s, {{"\0a"s, "\0\r\0\n"s}}},
      {"no LF in the low byte's place", CodeUnits::utf16_le, "\n\x01\n\0"s, {{"\n\x01", "\n\0"s}}},
      {"a unit cut short", CodeUnits::utf16_le, "a\0\n\0b"s, {{"a\0"s, "\n\0"s}, {"b", ""}}},
      {"UTF-32 BE", CodeUnits::utf32_be, "\0\0\0a\0\0\0\n"s, {{"\0\0\0a"s, "\0\0\0\n"s}}},
      {"too long a line",
       CodeUnits::bytes,
       long_text + "\r\nnext\n",
       {{long_text.substr(0, kLongestLine), "\r\n", true}, {"next", "\n"}}},
      {"too long by its CR alone",
       CodeUnits::bytes,
       std::string(kLongestLine, 'y') + "\r\n",
       {{std::string(kLongestLine, 'y'), "\r\n"}}},
  };
  for (const auto& c : cases) {
    for (const std::size_t piece : {std::size_t{1}, std::size_t{3}, c.bytes.size() + 1}) {
      SCOPED_TRACE(c.name + " in pieces of " + std::to_string(piece));
      EXPECT_EQ(lines_of(c.bytes, c.units, piece), c.lines);
    }
  }
}

}  // namespace
}  // namespace viruvu::wordlist
