// hunspell's personal dictionary (hunspell -p FILE): UTF-8, one word a
// line. hunspell takes a line that begins with "*" as a word to forbid, and
// a line with "/" after its first character as a word followed by a model
// word whose affixes it takes; there is no way to write either character
// there as itself.

#include "wordlist/formats.h"

namespace viruvu::wordlist {
namespace {

class HunspellFormat final : public TextFormat {
 public:
  std::string_view program() const override { return "hunspell"; }

  std::optional<std::string> words_in(std::string_view text, Losses& losses) const override {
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

  std::optional<Refusal> refuses(std::string_view word) const override {
    if (word.starts_with('*')) return Refusal{Rule::hunspell_forbids};
    if (word.find('/', 1) != std::string_view::npos) return Refusal{Rule::hunspell_affix_model};
    return std::nullopt;
  }
};

}  // namespace

std::unique_ptr<TextFormat> hunspell_format() { return std::make_unique<HunspellFormat>(); }

}  // namespace viruvu::wordlist
