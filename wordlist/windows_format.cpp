// Windows' own spelling lists (%APPDATA%\Microsoft\Spelling\TAG\default.dic,
// to which Windows' programs and Edge add words): UTF-16 little-endian with
// a byte-order mark and CR LF, the first line "#LID NUMBER", the number
// (LCID) of the list's language, and then one word a line. The language is
// given as a tag, as the list's folder names it, and written as its number;
// a number read from a list's first line stands for itself.

#include <algorithm>

#include "wordlist/formats.h"
#include "wordlist/windows_languages.h"

namespace viruvu::wordlist {
namespace {

bool is_number(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The number of `language`: itself when it is one, else its tag's; empty
// for none, or for a tag whose number is not known.
std::string number_of(std::string_view language) {
  if (is_number(language)) return std::string(language);
  const auto number = windows_language_number(language);
  return number ? std::to_string(*number) : std::string();
}

class WindowsFormat final : public TextFormat {
 public:
  WindowsFormat(const FormatRules& rules, std::string_view language)
      : TextFormat(rules), given_(language), number_(number_of(language)) {}

  std::optional<std::string> language_in(std::string_view first_line) const override {
    if (!rules().header.in(first_line)) return std::nullopt;
    std::string_view rest = first_line.substr(rules().header.text.size());
    rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
    rest = rest.substr(0, rest.find(' '));
    if (!is_number(rest)) return std::nullopt;
    return std::string(rest);
  }
  std::string_view language() const override { return number_; }
  bool knows_language() const override { return given_.empty() || !number_.empty(); }
  std::unique_ptr<TextFormat> in_language(std::string_view language) const override {
    return std::make_unique<WindowsFormat>(rules(), language);
  }

  std::string header(std::size_t) const override {
    return std::string(rules().header.text) + " " + number_ + std::string(rules().line_end);
  }

 private:
  std::string given_;
  std::string number_;
};

}  // namespace

std::unique_ptr<TextFormat> windows_format(const FormatRules& rules, std::string_view language) {
  return std::make_unique<WindowsFormat>(rules, language);
}

}  // namespace viruvu::wordlist
