#include "wordlist/formats.h"

namespace viruvu::wordlist {

std::optional<Format> format_named(std::string_view name) {
  constexpr std::pair<std::string_view, Format> kFormats[] = {
      {"lex", Format::lex},         {"hunspell", Format::hunspell},
      {"aspell", Format::aspell},   {"libreoffice", Format::libreoffice},
      {"word", Format::word},       {"enchant", Format::enchant},
      {"firefox", Format::firefox}, {"chrome", Format::chrome},
  };
  for (const auto& [known, format] : kFormats) {
    if (name == known) return format;
  }
  return std::nullopt;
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
