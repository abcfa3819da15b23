// hunspell's personal dictionary: hunspell takes a line that begins with
// "*" as a word to forbid, and a line with "/" after its first character
// as a word followed by a model word whose affixes it takes; there is no
// way to write either character there as itself, and its record refuses
// such a word.

#include "wordlist/formats.h"

namespace viruvu::wordlist {
namespace {

class HunspellFormat final : public TextFormat {
 public:
  using TextFormat::TextFormat;

 protected:
  std::optional<std::string> entry_words(std::string_view text, Losses& losses) const override {
    if (text.starts_with('*')) {
      losses.lost({.kind = LossKind::marked,
                   .word = std::string(text.substr(1)),
                   .dictionary_bytes = false,
                   .rule = {Rule::hunspell_forbidden}});
      return std::nullopt;
    }
    const auto model = text.find('/', 1);
    return std::string(text.substr(0, model));
  }
};

}  // namespace

std::unique_ptr<TextFormat> hunspell_format(const FormatRules& rules, std::string_view) {
  return std::make_unique<HunspellFormat>(rules);
}

}  // namespace viruvu::wordlist
