#include "wordlist/text_encoding.h"

#include <array>
#include <string_view>

namespace viruvu::wordlist {
namespace {

using Form = TextEncoding::Form;

// How much of the file shows its encoding when it has no mark.
constexpr std::size_t kSampleBytes = 512;

struct Mark {
  std::string_view bytes;
  Form form;
};

using namespace std::string_view_literals;
// UTF-32 LE first: its mark begins with UTF-16 LE's.
constexpr Mark kMarks[] = {
    {"\xFF\xFE\0\0"sv, Form::utf32_le}, {"\0\0\xFE\xFF"sv, Form::utf32_be},
    {"\xFF\xFE"sv, Form::utf16_le},     {"\xFE\xFF"sv, Form::utf16_be},
    {"\xEF\xBB\xBF"sv, Form::utf8},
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

Form unmarked_form(std::string_view sample) {
  if (first_line_is_wide(sample, 4, 0)) return Form::utf32_le;
  if (first_line_is_wide(sample, 4, 3)) return Form::utf32_be;
  if (first_line_is_wide(sample, 2, 0)) return Form::utf16_le;
  if (first_line_is_wide(sample, 2, 1)) return Form::utf16_be;
  return Form::plain;
}

}  // namespace

std::optional<TextEncoding> detect_encoding(platform::File& file) {
  std::array<std::uint8_t, kSampleBytes> start{};
  const platform::Transfer read = file.read_at(0, start);
  if (read.error) return std::nullopt;
  const std::string_view sample(reinterpret_cast<const char*>(start.data()), read.bytes);
  for (const Mark& mark : kMarks) {
    if (sample.starts_with(mark.bytes)) return TextEncoding{mark.form, mark.bytes.size()};
  }
  return TextEncoding{unmarked_form(sample), 0};
}

}  // namespace viruvu::wordlist
