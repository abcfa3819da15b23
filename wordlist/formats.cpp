#include "wordlist/formats.h"

#include <algorithm>
#include <array>

#include "platform/ascii.h"
#include "platform/host.h"

namespace viruvu::wordlist {

namespace {

using platform::Charset;
using Place = Sign::Place;

// The rules of a format whose record holds them all.
std::unique_ptr<TextFormat> plain_format(const FormatRules& rules, std::string_view) {
  return std::make_unique<TextFormat>(rules);
}

// hunspell reads a word that begins with "*" as a word to forbid, and one
// with "/" after its first character as a word and the model of its
// affixes.
constexpr Refused kHunspellRefuses[] = {
    {.text = "*", .at_start = true, .rule = Rule::hunspell_forbids},
    {.text = "/", .from = 1, .rule = Rule::hunspell_affix_model},
};
// LibreOffice reads "=" and "[" in a word as marks of its own, and takes
// soft hyphens (U+00AD) out of every word it checks, so that an entry that
// holds one never matches.
constexpr Refused kLibreOfficeRefuses[] = {
    {.text = "=", .rule = Rule::libreoffice_marks},
    {.text = "[", .rule = Rule::libreoffice_marks},
    {.text = "\xC2\xAD", .rule = Rule::libreoffice_soft_hyphen},
};

// Where each program keeps its list.
using System = ListPlace::System;
constexpr ListPlace kHunspellPlaces[] = {
    {System::linux, "~/.hunspell_LANG"},
    {System::windows, "%USERPROFILE%\\.hunspell_LANG", "where a port keeps it"},
    {System::macos, "~/.hunspell_LANG"},
};
constexpr ListPlace kAspellPlaces[] = {
    {System::linux, "~/.aspell.LANG.pws"},
    {System::windows, "%HOME%\\.aspell.LANG.pws", "where a port keeps it"},
    {System::macos, "~/.aspell.LANG.pws"},
};
constexpr ListPlace kLibreOfficePlaces[] = {
    {System::linux, "~/.config/libreoffice/4/user/wordbook/standard.dic"},
    {System::windows, "%APPDATA%\\LibreOffice\\4\\user\\wordbook\\standard.dic"},
    {System::macos, "~/Library/Application Support/LibreOffice/4/user/wordbook/standard.dic"},
};
constexpr ListPlace kWordPlaces[] = {
    {System::windows, "%APPDATA%\\Microsoft\\UProof\\CUSTOM.DIC",
     "Word 365 keeps RoamingCustom.dic in the same folder"},
};
constexpr ListPlace kEnchantPlaces[] = {
    {System::linux, "~/.config/enchant/LANG.dic"},
    {System::windows, "%LOCALAPPDATA%\\enchant\\LANG.dic"},
};
constexpr ListPlace kFirefoxPlaces[] = {
    {System::linux, "~/.mozilla/firefox/PROFILE/persdict.dat"},
    {System::windows, "%APPDATA%\\Mozilla\\Firefox\\Profiles\\PROFILE\\persdict.dat"},
    {System::macos, "~/Library/Application Support/Firefox/Profiles/PROFILE/persdict.dat"},
};
constexpr ListPlace kChromePlaces[] = {
    {System::linux, "~/.config/google-chrome/Default/Custom Dictionary.txt",
     "Chromium's: ~/.config/chromium/Default"},
    {System::windows, "%LOCALAPPDATA%\\Google\\Chrome\\User Data\\Default\\Custom Dictionary.txt",
     "Edge's: %LOCALAPPDATA%\\Microsoft\\Edge\\User Data\\Default"},
    {System::macos, "~/Library/Application Support/Google/Chrome/Default/Custom Dictionary.txt"},
};

constexpr std::array kRecords = {
    // PERSONAL.LEX as the export writes it: each word's bytes followed by
    // CR LF, nothing else; the words come in the list's own bytes, the
    // dictionary's or UTF-8, and pass unchanged. Its reading has rules of
    // its own (LexReader); nothing but the want of another format tells it.
    FormatRules{
        .format = Format::lex,
        .name = "lex",
        .program = "PERSONAL.LEX",
        .line_end = "\r\n",
        .new_list = "PERSONAL.LEX",
        .new_list_unnamed = "PERSONAL.LEX",
    },
    // hunspell's personal dictionary (hunspell -p FILE, ~/.hunspell_LANG):
    // UTF-8, one word a line; how it reads its marks is code
    // (hunspell_format.cpp).
    FormatRules{
        .format = Format::hunspell,
        .name = "hunspell",
        .program = "hunspell",
        .file_name = {".hunspell_", Place::beginning},
        .refused = kHunspellRefuses,
        .new_list = ".hunspell_LANG",
        .new_list_unnamed = ".hunspell_default",
        .language_use = "Names the list (.hunspell_fr_FR); leave it empty for hunspell's default "
                        "list.",
        .language_example = "fr_FR",
        .places = kHunspellPlaces,
        .code = &hunspell_format,
    },
    // aspell's personal word list (.pws, ~/.aspell.LANG.pws): a header
    // "personal_ws-1.1 LANG COUNT ENCODING", then one word a line; its
    // header and its languages' letters are code (aspell_format.cpp).
    FormatRules{
        .format = Format::aspell,
        .name = "aspell",
        .program = "aspell",
        .header = {"personal_ws-1.1", Place::first_word},
        .file_name = {".pws", Place::end, true},
        .header_names_language = true,
        .new_list = ".aspell.LANG.pws",
        .language_use = "Needed: aspell's list names its language (fr, de).",
        .named_language = true,
        .language_example = "fr",
        .places = kAspellPlaces,
        .code = &aspell_format,
    },
    // LibreOffice's user dictionaries (wordbook/*.dic): a header from
    // "OOoUserDict1" to "---", then one word a line in UTF-8, on the
    // host's own line ends; "#" begins a comment. Its header's fields and
    // how it reads its marks are code (libreoffice_format.cpp).
    FormatRules{
        .format = Format::libreoffice,
        .name = "libreoffice",
        .program = "LibreOffice",
        .header = {"OOoUserDict1", Place::whole},
        .file_name = {"standard.dic", Place::whole, true},
        .header_end = "---",
        .comment = '#',
        .comment_rule = Rule::libreoffice_comment,
        .refused = kLibreOfficeRefuses,
        .line_end = platform::kNativeLineEnd,
        .new_list = "standard.dic",
        .new_list_unnamed = "standard.dic",
        .language_use =
            "The language LibreOffice uses the list for (fr-FR); leave it empty for all.",
        .language_example = "fr-FR",
        .places = kLibreOfficePlaces,
        .code = &libreoffice_format,
    },
    // Word's custom dictionary (CUSTOM.DIC): UTF-16 little-endian with a
    // byte-order mark and CR LF line ends. Older versions wrote it in the
    // Windows ANSI code page, which a list without a mark that is not UTF-8
    // is taken to be.
    FormatRules{
        .format = Format::word,
        .name = "word",
        .program = "Word",
        .utf16_mark = true,
        .file_name = {"CUSTOM.DIC", Place::whole, true},
        .fallback = &Charset::windows_1252,
        .charset = &Charset::utf16_le,
        .line_end = "\r\n",
        .new_list = "CUSTOM.DIC",
        .new_list_unnamed = "CUSTOM.DIC",
        .places = kWordPlaces,
        .code = &plain_format,
    },
    // Enchant's personal list (~/.config/enchant/LANG.dic): UTF-8, one word
    // a line; Enchant skips lines that begin with "#" and strips a line's
    // trailing blanks and CR.
    FormatRules{
        .format = Format::enchant,
        .name = "enchant",
        .program = "Enchant",
        .file_name = {".dic", Place::end, true},
        .folder = {"enchant", Place::whole, true},
        .comment = '#',
        .comment_rule = Rule::enchant_comment,
        .new_list = "LANG.dic",
        .language_use = "Needed: Enchant keeps one list for each language (fr_FR) and names it so.",
        .language_example = "fr_FR",
        .places = kEnchantPlaces,
        .code = &plain_format,
    },
    // Firefox's persdict.dat: UTF-8, one word a line; any run of CR and LF
    // separates words.
    FormatRules{
        .format = Format::firefox,
        .name = "firefox",
        .program = "Firefox",
        .file_name = {"persdict.dat", Place::whole, true},
        .new_list = "persdict.dat",
        .new_list_unnamed = "persdict.dat",
        .places = kFirefoxPlaces,
        .written_on_quit = true,
        .code = &plain_format,
    },
    // Chrome's custom dictionary ("Custom Dictionary.txt"): UTF-8, one word
    // a line, each followed by LF, sorted, every word at most 99 bytes, and
    // then the checksum line. Chrome drops every word of a list whose
    // checksum does not match.
    FormatRules{
        .format = Format::chrome,
        .name = "chrome",
        .program = "Chrome",
        .file_name = {"Custom Dictionary.txt", Place::whole, true},
        .checksum_line = "checksum_v1 = ",
        .longest_word = 99,
        .longest_word_rule = Rule::chrome_length,
        .sorted = true,
        .new_list = "Custom Dictionary.txt",
        .new_list_unnamed = "Custom Dictionary.txt",
        .places = kChromePlaces,
        .written_on_quit = true,
        .code = &plain_format,
    },
};

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

bool Sign::in(std::string_view line) const {
  if (text.empty() || line.size() < text.size()) return false;
  const auto same = [&](std::string_view part) {
    return any_case ? platform::same_in_any_case(part, text) : part == text;
  };
  switch (place) {
    case Place::whole:
      return same(line);
    case Place::beginning:
      return same(line.substr(0, text.size()));
    case Place::first_word:
      return same(line.substr(0, text.size())) &&
             (line.size() == text.size() || line[text.size()] == ' ');
    case Place::end:
      return same(line.substr(line.size() - text.size()));
  }
  return false;
}

bool Refused::in(std::string_view word) const {
  if (at_start) return word.starts_with(text);
  return word.size() > from && word.find(text, from) != std::string_view::npos;
}

std::span<const FormatRules> formats() { return kRecords; }

const FormatRules& rules_of(Format format) {
  return *std::find_if(kRecords.begin(), kRecords.end(),
                       [&](const FormatRules& rules) { return rules.format == format; });
}

std::optional<Format> format_named(std::string_view name) {
  for (const FormatRules& rules : kRecords) {
    if (platform::same_in_any_case(name, rules.name)) return rules.format;
  }
  return std::nullopt;
}

std::string format_names() {
  std::string names;
  for (const FormatRules& rules : kRecords)
    names += (names.empty() ? "" : ", ") + std::string(rules.name);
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
  const FormatRules& rules = rules_of(format);
  return rules.code ? rules.code(rules, settings.language) : nullptr;
}

const TextFormat& lex_format() {
  static const TextFormat kLex(rules_of(Format::lex));
  return kLex;
}

}  // namespace viruvu::wordlist
