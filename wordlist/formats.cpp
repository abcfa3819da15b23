#include "wordlist/formats.h"

#include <algorithm>

#include "platform/ascii.h"

namespace viruvu::wordlist {

namespace {

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

std::optional<Format> format_named(std::string_view name) {
  for (const auto& [format, known] : kFormats) {
    if (platform::same_in_any_case(name, known)) return format;
  }
  return std::nullopt;
}

std::string format_names() {
  std::string names;
  for (const auto& [format, name] : kFormats)
    names += (names.empty() ? "" : ", ") + std::string(name);
  return names;
}

bool is_language_tag(std::string_view language) {
  const auto part_of_tag = [](char c) {
    return is_letter(c) || (c >= '0' && c <= '9') || c == '_' || c == '-';
  };
  return !language.empty() && is_letter(language.front()) &&
         std::all_of(language.begin(), language.end(), part_of_tag);
}

std::unique_ptr<TextFormat> text_format(Format format, const FormatSettings& settings) {
  switch (format) {
    case Format::lex:
      return nullptr;
    case Format::hunspell:
      return hunspell_format();
    case Format::aspell:
      return aspell_format(settings.language);
    case Format::libreoffice:
      return libreoffice_format(settings.language);
    case Format::word:
      return word_format();
    case Format::enchant:
      return enchant_format();
    case Format::firefox:
      return firefox_format();
    case Format::chrome:
      return chrome_format();
  }
  return nullptr;
}

}  // namespace viruvu::wordlist
