#include "wordlist/text_format.h"

namespace viruvu::wordlist {

std::optional<platform::Charset> TextFormat::fallback(std::string_view) const {
  if (!rules_.fallback) return std::nullopt;
  return rules_.fallback();
}

std::optional<std::string> TextFormat::words_in(std::string_view text, Losses& losses) const {
  if (rules_.comment != '\0' && text.starts_with(rules_.comment)) return std::nullopt;
  return entry_words(text, losses);
}

bool TextFormat::is_checksum(std::string_view text) const {
  return ends_with_digest() && text.starts_with(rules_.checksum_line);
}

std::optional<Refusal> TextFormat::refuses(std::string_view word) const {
  if (rules_.comment != '\0' && word.starts_with(rules_.comment)) {
    return Refusal{rules_.comment_rule};
  }
  if (rules_.longest_word != 0 && word.size() > rules_.longest_word) {
    return Refusal{rules_.longest_word_rule, std::to_string(rules_.longest_word)};
  }
  for (const Refused& refused : rules_.refused) {
    if (refused.in(word)) return Refusal{refused.rule};
  }
  return refused_word(word);
}

std::string TextFormat::digest_line(std::string_view digest) const {
  return std::string(rules_.checksum_line) + std::string(digest);
}

}  // namespace viruvu::wordlist
