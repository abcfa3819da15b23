// aspell's personal word list: the header "personal_ws-1.1 LANG COUNT
// ENCODING", its fields separated by spaces. With no encoding given, aspell
// writes the words in its language's charset, ISO-8859-1 for the Western
// languages and KOI8-R for Russian; the count is only a hint to it.
//
// aspell refuses the whole list when one word breaks its rules: every
// character must be a letter of the language's charset, but for the few
// "special" characters the language's data allows in the middle of a word
// (for French ' - and .). An exported word that breaks them is left out
// instead, and so is one that aspell would change (œ, which it stores as
// "oe"; é in Russian, stored as "e").

#include <algorithm>
#include <cctype>
#include <vector>

#include "wordlist/formats.h"
#include "wordlist/utf8_reader.h"

namespace viruvu::wordlist {
namespace {

using platform::Charset;

bool is_ascii_letter(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A letter of ISO-8859-1, the charset of aspell's Western languages.
bool is_latin1_letter(char32_t c) {
  return is_ascii_letter(c) || (c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7);
}

// A letter of KOI8-R, the charset of aspell's Russian: the Latin letters
// and the Russian ones, Ё and ё among them.
bool is_koi8r_letter(char32_t c) {
  return is_ascii_letter(c) || (c >= 0x0410 && c <= 0x044F) || c == 0x0401 || c == 0x0451;
}

// What aspell takes in a word of a language, as its data has it: the
// letters of the language's charset, and the few characters besides them
// it allows in the middle of a word. A language not listed here has the
// Western languages' letters and allows nothing else.
struct WordRule {
  bool (*is_letter)(char32_t);
  std::string_view specials;
};

WordRule rule_of(std::string_view language) {
  if (language == "fr") return {is_latin1_letter, "'-."};
  if (language == "en") return {is_latin1_letter, "'"};
  if (language == "ru") return {is_koi8r_letter, "-"};
  return {is_latin1_letter, ""};
}

// The language as aspell names it in its lists: "de" for de_DE or de-DE.
std::string base_language(std::string_view language) {
  std::string base(language.substr(0, language.find_first_of("_-")));
  std::transform(base.begin(), base.end(), base.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return base;
}

// The fields of aspell's header line, "personal_ws-1.1 LANG COUNT
// [ENCODING]", whose first is `header`; none for a line that is no header.
std::vector<std::string_view> header_fields(const Sign& header, std::string_view line) {
  if (!header.in(line)) return {};
  std::vector<std::string_view> fields;
  for (std::size_t at = line.find_first_not_of(' '); at != std::string_view::npos;
       at = line.find_first_not_of(' ', at)) {
    const auto end = std::min(line.find(' ', at), line.size());
    fields.push_back(line.substr(at, end - at));
    at = end;
  }
  return fields;
}

class AspellFormat final : public TextFormat {
 public:
  AspellFormat(const FormatRules& rules, std::string_view language)
      : TextFormat(rules), language_(base_language(language)) {}

  // The charset of the language the header names, as aspell writes it.
  std::optional<Charset> fallback(std::string_view first_line) const override {
    return language_in(first_line) == "ru" ? Charset::of_bytes("KOI8-R") : Charset::latin1();
  }

  // Any charset aspell names there ("koi8-r" for Russian); the host's
  // converter may not know it, which refuses the list with its name.
  std::optional<Charset> declared(std::string_view first_line) const override {
    const auto fields = fields_of(first_line);
    if (fields.size() < 4) return std::nullopt;
    return Charset::of_bytes(fields[3]);
  }

  std::optional<std::string> language_in(std::string_view first_line) const override {
    const auto fields = fields_of(first_line);
    if (fields.size() < 2) return std::nullopt;
    return base_language(fields[1]);
  }
  std::string_view language() const override { return language_; }
  std::unique_ptr<TextFormat> in_language(std::string_view language) const override {
    return std::make_unique<AspellFormat>(rules(), language);
  }

  // The header with the count in its third field; the rest as it stands.
  std::optional<std::string> recounted(std::string_view first_line,
                                       std::size_t words) const override {
    const auto fields = fields_of(first_line);
    if (fields.empty()) return std::nullopt;
    const std::string count = std::to_string(words);
    if (fields.size() < 3) return std::string(first_line) + " " + count;
    const auto begin = static_cast<std::size_t>(fields[2].data() - first_line.data());
    return std::string(first_line.substr(0, begin)) + count +
           std::string(first_line.substr(begin + fields[2].size()));
  }

  std::string header(std::size_t words) const override {
    return std::string(rules().header.text) + " " + language_ + " " + std::to_string(words) +
           " utf-8" + std::string(rules().line_end);
  }

 protected:
  std::optional<Refusal> refused_word(std::string_view word) const override {
    const WordRule rule = rule_of(language_);
    for (std::size_t at = 0; at < word.size();) {
      const std::string_view character = word.substr(at, utf8_length(word[at]));
      const bool middle = at > 0 && at + character.size() < word.size();
      at += character.size();
      const char32_t c = code_point_of(character);
      if (rule.is_letter(c)) continue;
      if (middle && c < 0x80 &&
          rule.specials.find(static_cast<char>(c)) != std::string_view::npos) {
        continue;
      }
      return Refusal{Rule::aspell_letters, language_};
    }
    return std::nullopt;
  }

 private:
  std::vector<std::string_view> fields_of(std::string_view first_line) const {
    return header_fields(rules().header, first_line);
  }

  std::string language_;
};

}  // namespace

std::unique_ptr<TextFormat> aspell_format(const FormatRules& rules, std::string_view language) {
  return std::make_unique<AspellFormat>(rules, language);
}

}  // namespace viruvu::wordlist
