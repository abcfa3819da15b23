#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "wordlist/format_rules.h"
#include "wordlist/text_format.h"

namespace viruvu::wordlist {

// Every format's record, in the order --help lists them, PERSONAL.LEX's
// first; the guess tries them in that order too.
std::span<const FormatRules> formats();
const FormatRules& rules_of(Format format);

// The format of that name, in any case ("LibreOffice", "Hunspell").
std::optional<Format> format_named(std::string_view name);
// The names, as a message lists them: "lex, hunspell, ..., macos".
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

// The code of the programs whose rules are more than their record's data.
std::unique_ptr<TextFormat> hunspell_format(const FormatRules& rules, std::string_view language);
std::unique_ptr<TextFormat> aspell_format(const FormatRules& rules, std::string_view language);
std::unique_ptr<TextFormat> libreoffice_format(const FormatRules& rules, std::string_view language);
std::unique_ptr<TextFormat> vim_format(const FormatRules& rules, std::string_view language);
std::unique_ptr<TextFormat> windows_format(const FormatRules& rules, std::string_view language);

}  // namespace viruvu::wordlist
