#include "wordlist/text_format.h"

#include "wordlist/formats.h"
#include "wordlist/tokens.h"
#include "wordlist/utf8_reader.h"

namespace viruvu::wordlist {
namespace {

bool holds_white_space(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::string_view character = text.substr(at, utf8_length(text[at]));
    if (is_white_space(code_point_of(character))) return true;
    at += character.size();
  }
  return false;
}

}  // namespace

std::optional<platform::Charset> TextFormat::fallback(std::string_view) const {
  if (!rules_.fallback) return std::nullopt;
  return rules_.fallback();
}

std::optional<std::string> TextFormat::words_in(std::string_view text, Losses& losses) const {
  if (rules_.comment != '\0' && text.starts_with(rules_.comment)) return std::nullopt;
  auto words = entry_words(text, losses);
  if (words && rules_.phrases && holds_white_space(*words)) {
    losses.lost({.kind = LossKind::split,
                 .word = *words,
                 .dictionary_bytes = false,
                 .rule = {Rule::several_words}});
  }
  return words;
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
  if (const FormatRules* other = header_begun_by(word)) {
    return Refusal{Rule::another_header, std::string(other->program)};
  }
  return refused_word(word);
}

// A word that begins another format's header would, as a list's first
// line, make the list that format's: read back, it would be no word.
const FormatRules* TextFormat::header_begun_by(std::string_view word) const {
  if (rules_.format == Format::lex) return nullptr;
  for (const FormatRules& other : formats()) {
    if (other.format != rules_.format && other.header.in(word)) return &other;
  }
  return nullptr;
}

std::string TextFormat::digest_line(std::string_view digest) const {
  return std::string(rules_.checksum_line) + std::string(digest);
}

}  // namespace viruvu::wordlist
