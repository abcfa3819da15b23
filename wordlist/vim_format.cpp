// Vim's word lists of its own words (spell/LANG.ENCODING.add, the files of
// 'spellfile'): one word a line; "#" begins a comment, "/" a directive
// ("/encoding=latin1", before any word, names the list's charset;
// "/regions=usca" names its regions), and a "/" after a word its flags:
// "=" keep case, "?" rare, "!" bad, digits the regions it holds in. Vim
// reads the flags from the first "/" on, up to the first character that is
// none of these, and warns of that one. zg writes a word alone on its line,
// zw writes "word/!", and zug writes "#" over a line's first character.

#include "platform/ascii.h"
#include "wordlist/formats.h"

namespace viruvu::wordlist {
namespace {

using platform::Charset;

constexpr std::string_view kEncoding = "/encoding=";

// Whether flags, read as Vim reads them, mark a bad word.
bool marks_bad(std::string_view flags) {
  for (const char flag : flags) {
    if (flag == '!') return true;
    if (flag != '=' && flag != '?' && !(flag >= '0' && flag <= '9')) return false;
  }
  return false;
}

class VimFormat final : public TextFormat {
 public:
  using TextFormat::TextFormat;

  std::optional<Charset> declared(std::string_view first_line) const override {
    if (!first_line.starts_with(kEncoding)) return std::nullopt;
    std::string_view name = first_line.substr(kEncoding.size());
    name = name.substr(0, name.find_last_not_of(" \t") + 1);
    if (name.empty()) return std::nullopt;
    // Vim's name for ISO-8859-1, which not every host's converter knows.
    if (platform::same_in_any_case(name, "latin1")) return Charset::latin1();
    return Charset::of_bytes(name);
  }

 protected:
  // A directive holds no word; a bad word is none to add, and a word whose
  // flags are taken out is named, with what the dictionary keeps of it.
  std::optional<std::string> entry_words(std::string_view text, Losses& losses) const override {
    if (text.starts_with('/')) return std::nullopt;
    const auto slash = text.find('/');
    if (slash == std::string_view::npos) return std::string(text);
    std::string word(text.substr(0, slash));
    const std::string_view flags = text.substr(slash + 1);
    if (marks_bad(flags)) {
      losses.lost({.kind = LossKind::marked,
                   .word = word,
                   .dictionary_bytes = false,
                   .rule = {Rule::vim_bad_word}});
      return std::nullopt;
    }
    if (!flags.empty()) {
      losses.lost({.kind = LossKind::marks_taken_out,
                   .word = std::string(text),
                   .dictionary_bytes = false,
                   .kept = word,
                   .rule = {Rule::vim_flags_taken_out}});
    }
    return word;
  }
};

}  // namespace

std::unique_ptr<TextFormat> vim_format(const FormatRules& rules, std::string_view) {
  return std::make_unique<VimFormat>(rules);
}

}  // namespace viruvu::wordlist
