// aspell's personal word list (.pws): a header "personal_ws-1.1 LANG COUNT
// ENCODING", then one word a line. With no encoding given, aspell writes the
// words in its language's charset, ISO-8859-1 for the Western languages; the
// count is only a hint to it.
//
// aspell refuses the whole list when one word breaks its rules: every
// character must be a letter of the language's charset, but for the few
// "special" characters the language's data allows in the middle of a word
// (for French ' - and .). An exported word that breaks them is left out
// instead, and so is one that aspell would change (œ, which it stores as
// "oe").

#include <algorithm>
#include <cctype>

#include "wordlist/formats.h"
#include "wordlist/utf8_reader.h"

namespace viruvu::wordlist {
namespace {

using platform::Charset;

constexpr std::string_view kHeader = "personal_ws-1.1";

// The characters besides letters a language allows in the middle of a word,
// as its aspell data has them; a language not listed here allows none.
std::string_view specials_of(std::string_view language) {
  if (language == "fr") return "'-.";
  if (language == "en") return "'";
  return "";
}

// A letter of ISO-8859-1, the charset of aspell's Western languages.
bool is_latin1_letter(char32_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
         (c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7);
}

// The language as aspell names it in its lists: "de" for de_DE or de-DE.
std::string base_language(std::string_view language) {
  std::string base(language.substr(0, language.find_first_of("_-")));
  std::transform(base.begin(), base.end(), base.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return base;
}

class AspellFormat final : public TextFormat {
 public:
  explicit AspellFormat(std::string_view language) : language_(base_language(language)) {}

  std::string_view program() const override { return "aspell"; }

  std::optional<Charset> fallback() const override { return Charset::latin1(); }

  std::optional<Charset> declared(std::string_view first_line) const override {
    if (!first_line.starts_with(kHeader)) return std::nullopt;
    std::string encoding;
    for (std::size_t field = 0, at = 0; field < 4 && at != std::string_view::npos; ++field) {
      at = first_line.find_first_not_of(' ', at);
      if (at == std::string_view::npos) break;
      const auto end = first_line.find(' ', at);
      if (field == 3) encoding = first_line.substr(at, end - at);
      at = end;
    }
    const auto charset = Charset::named(encoding);
    if (charset == Charset::utf8() || charset == Charset::latin1()) return charset;
    return std::nullopt;
  }

  bool opens_header(std::string_view first_line) const override {
    return first_line.starts_with(kHeader);
  }

  // The header with the count in its third field; the rest as it stands.
  std::optional<std::string> recounted(std::string_view first_line,
                                       std::size_t words) const override {
    if (!first_line.starts_with(kHeader)) return std::nullopt;
    const auto language = first_line.find_first_not_of(' ', kHeader.size());
    const auto count = first_line.find_first_not_of(' ', first_line.find(' ', language));
    if (language == std::string_view::npos || count == std::string_view::npos) {
      return std::string(first_line) + " " + std::to_string(words);
    }
    const auto rest = std::min(first_line.find(' ', count), first_line.size());
    return std::string(first_line.substr(0, count)) + std::to_string(words) +
           std::string(first_line.substr(rest));
  }

  std::string header(std::size_t words) const override {
    return std::string(kHeader) + " " + language_ + " " + std::to_string(words) + " utf-8\n";
  }

  std::optional<std::string> refuses(std::string_view word) const override {
    const std::string_view specials = specials_of(language_);
    for (std::size_t at = 0; at < word.size();) {
      const std::string_view character = word.substr(at, utf8_length(word[at]));
      const bool middle = at > 0 && at + character.size() < word.size();
      at += character.size();
      const char32_t c = code_point_of(character);
      if (is_latin1_letter(c)) continue;
      if (middle && c < 0x80 && specials.find(static_cast<char>(c)) != std::string_view::npos) {
        continue;
      }
      return "Not a word to aspell (" + language_ + ")";
    }
    return std::nullopt;
  }

 private:
  std::string language_;
};

}  // namespace

std::unique_ptr<TextFormat> aspell_format(std::string_view language) {
  return std::make_unique<AspellFormat>(language);
}

}  // namespace viruvu::wordlist
