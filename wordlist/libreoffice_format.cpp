// LibreOffice's user dictionaries: the header "OOoUserDict1", "lang: TAG"
// (or "<none>" for all languages), "type: positive" (words to accept) or
// "negative" (words to avoid), and "---". LibreOffice ignores a file with a
// byte-order mark, and reads in a word "=" as a hyphenation point, "[...]"
// as a mark of its own, and "==" as the start of a model word (or, in a
// list of words to avoid, of the suggestion).

#include <algorithm>

#include "wordlist/formats.h"
#include "wordlist/tokens.h"
#include "wordlist/utf8_reader.h"

namespace viruvu::wordlist {
namespace {

// The word of an entry: without what follows "==", without hyphenation
// points, and without [...] marks.
std::string word_of(std::string_view entry) {
  entry = entry.substr(0, entry.find("=="));
  std::string word;
  bool in_mark = false;
  for (const char c : entry) {
    if (c == '[') in_mark = true;
    if (!in_mark && c != '=') word += c;
    if (c == ']') in_mark = false;
  }
  return word;
}

bool holds_white_space(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::string_view character = text.substr(at, utf8_length(text[at]));
    if (is_white_space(code_point_of(character))) return true;
    at += character.size();
  }
  return false;
}

// The tag LibreOffice writes: "fr-FR" for fr_FR.
std::string tag_of(std::string_view language) {
  if (language.empty()) return "<none>";
  std::string tag(language);
  std::replace(tag.begin(), tag.end(), '_', '-');
  return tag;
}

class LibreOfficeFormat final : public TextFormat {
 public:
  LibreOfficeFormat(const FormatRules& rules, std::string_view language)
      : TextFormat(rules), tag_(tag_of(language)) {}

  // "type: negative".
  bool avoids_words(std::string_view header_line) const override {
    return header_line.find("type:") != std::string_view::npos &&
           header_line.find("negative") != std::string_view::npos;
  }

  std::string header(std::size_t) const override {
    const std::string end(rules().line_end);
    return std::string(rules().header.text) + end + "lang: " + tag_ + end + "type: positive" + end +
           std::string(rules().header_end) + end;
  }

 protected:
  // An entry's marks taken out are named, and so is an entry of several
  // words, which LibreOffice keeps whole and the dictionary cannot.
  std::optional<std::string> entry_words(std::string_view text, Losses& losses) const override {
    std::string word = word_of(text);
    if (word != text) {
      losses.lost({.kind = LossKind::marks_taken_out,
                   .word = std::string(text),
                   .dictionary_bytes = false,
                   .kept = word,
                   .rule = {Rule::libreoffice_marks_taken_out}});
    }
    if (holds_white_space(word)) {
      losses.lost({.kind = LossKind::split,
                   .word = word,
                   .dictionary_bytes = false,
                   .rule = {Rule::libreoffice_several_words}});
    }
    return word;
  }

 private:
  std::string tag_;
};

}  // namespace

std::unique_ptr<TextFormat> libreoffice_format(const FormatRules& rules,
                                               std::string_view language) {
  return std::make_unique<LibreOfficeFormat>(rules, language);
}

}  // namespace viruvu::wordlist
