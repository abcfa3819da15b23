#include "wordlist/word_list.h"

#include <algorithm>
#include <string_view>

#include "wordlist/limits.h"

namespace viruvu::wordlist {
namespace {

using platform::Charset;

struct Mark {
  std::string_view bytes;
  Charset (*charset)();
};

using namespace std::string_view_literals;
// UTF-32 LE first: its mark begins with UTF-16 LE's.
const Mark kMarks[] = {
    {"\xFF\xFE\0\0"sv, Charset::utf32_le}, {"\0\0\xFE\xFF"sv, Charset::utf32_be},
    {"\xFF\xFE"sv, Charset::utf16_le},     {"\xFE\xFF"sv, Charset::utf16_be},
    {"\xEF\xBB\xBF"sv, Charset::utf8},
};

// Whether the first line of `sample`, read in units of `width` bytes, has
// NUL in every byte of each unit but the one at `low` (the unit's low
// byte), and not there: ASCII or Latin-1 text in UTF-16 or UTF-32. At least
// two units must show it.
bool first_line_is_wide(std::string_view sample, std::size_t width, std::size_t low) {
  std::size_t units = 0;
  for (std::size_t start = 0; start + width <= sample.size(); start += width) {
    const std::string_view unit = sample.substr(start, width);
    for (std::size_t i = 0; i < width; ++i) {
      if ((unit[i] == '\0') == (i == low)) return false;
    }
    ++units;
    if (unit[low] == '\n') break;
  }
  return units >= 2;
}

std::optional<Charset> unmarked_charset(std::string_view sample) {
  if (first_line_is_wide(sample, 4, 0)) return Charset::utf32_le();
  if (first_line_is_wide(sample, 4, 3)) return Charset::utf32_be();
  if (first_line_is_wide(sample, 2, 0)) return Charset::utf16_le();
  if (first_line_is_wide(sample, 2, 1)) return Charset::utf16_be();
  return std::nullopt;
}

}  // namespace

std::size_t nul_line_in(std::string_view start, const std::optional<platform::Charset>& charset) {
  if (charset && charset->units() != platform::CodeUnits::bytes) return 0;
  // Ctrl-Z and NUL bytes alone after a Ctrl-Z are the padding transfer
  // programs leave after a DOS text.
  const std::size_t end = start.find('\x1A');
  if (end != std::string_view::npos &&
      start.find_first_not_of(std::string_view("\x1A\0", 2), end) == std::string_view::npos) {
    start = start.substr(0, end);
  }
  const std::size_t nul = start.find('\0');
  if (nul == std::string_view::npos) return 0;
  return 1 + static_cast<std::size_t>(std::count(start.begin(), start.begin() + nul, '\n'));
}

WordList::WordList(FileBytes& bytes) : bytes_(bytes) {
  const std::string_view sample = bytes_.peek(kStartBytes);
  if (read_failed()) return;
  for (const Mark& mark : kMarks) {
    if (!sample.starts_with(mark.bytes)) continue;
    shown_ = mark.charset();
    shape_.mark = mark.bytes;
    break;
  }
  if (!shown_) shown_ = unmarked_charset(sample);
  shape_.nul_line = nul_line_in(sample, shown_);
  shape_.text_start = shape_.mark.size();
  shape_.has_text = sample.size() > shape_.mark.size();
  shape_.words_end = shape_.text_start;
  for (std::size_t i = 0; i < shape_.mark.size(); ++i) bytes_.next_byte();
}

void WordList::fail(ListTrouble trouble) {
  if (!trouble_) trouble_ = std::move(trouble);
}

bool WordList::read_failed() {
  if (!bytes_.failed()) return false;
  fail({.kind = ListTrouble::Kind::unreadable, .failure = bytes_.failure()});
  return true;
}

}  // namespace viruvu::wordlist
