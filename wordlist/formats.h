#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "wordlist/text_format.h"

namespace viruvu::wordlist {

// The word lists the program reads and writes.
enum class Format { lex, hunspell, aspell, libreoffice, word, enchant, firefox, chrome };

// Each format and its name, as --format takes it, in the order --help
// lists them.
struct FormatName {
  Format format;
  std::string_view name;
};
inline constexpr FormatName kFormats[] = {
    {Format::lex, "lex"},         {Format::hunspell, "hunspell"},
    {Format::aspell, "aspell"},   {Format::libreoffice, "libreoffice"},
    {Format::word, "word"},       {Format::enchant, "enchant"},
    {Format::firefox, "firefox"}, {Format::chrome, "chrome"},
};

// The format of that name, in any case ("LibreOffice", "Hunspell").
std::optional<Format> format_named(std::string_view name);
// The names, as a message lists them: "lex, hunspell, ..., chrome".
std::string format_names();

// Whether `language` is a language tag, as a list's header takes it:
// letters first, then letters, digits, "_" and "-" (fr, de_DE, pt-BR).
bool is_language_tag(std::string_view language);

// The language a list's header names, as the user gave it (fr, fr_FR,
// fr-FR); empty when none was given.
struct FormatSettings {
  std::string language;
};

// The rules of a text format; PERSONAL.LEX (Format::lex) has readers and
// writers of its own and has none.
std::unique_ptr<TextFormat> text_format(Format format, const FormatSettings& settings);

// PERSONAL.LEX's rules for writing.
const TextFormat& lex_format();

// Each program's rules.
std::unique_ptr<TextFormat> hunspell_format();
std::unique_ptr<TextFormat> aspell_format(std::string_view language);
std::unique_ptr<TextFormat> libreoffice_format(std::string_view language);
std::unique_ptr<TextFormat> word_format();
std::unique_ptr<TextFormat> enchant_format();
std::unique_ptr<TextFormat> firefox_format();
std::unique_ptr<TextFormat> chrome_format();

}  // namespace viruvu::wordlist
