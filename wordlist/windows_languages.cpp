#include "wordlist/windows_languages.h"

#include <algorithm>
#include <string>

#include "platform/ascii.h"

namespace viruvu::wordlist {
namespace {

// Windows has a table of its own (LocaleNameToLCID), and POSIX none: these
// are the numbers of Windows' own table, for the languages its spelling
// lists are commonly kept in, the same on every host.
constexpr WindowsLanguage kLanguages[] = {
    {"af-ZA", 1078}, {"ar-SA", 1025},       {"bg-BG", 1026},      {"ca-ES", 1027},
    {"cs-CZ", 1029}, {"cy-GB", 1106},       {"da-DK", 1030},      {"de-AT", 3079},
    {"de-CH", 2055}, {"de-DE", 1031},       {"el-GR", 1032},      {"en-AU", 3081},
    {"en-CA", 4105}, {"en-GB", 2057},       {"en-IE", 6153},      {"en-IN", 16393},
    {"en-NZ", 5129}, {"en-US", 1033},       {"en-ZA", 7177},      {"es-AR", 11274},
    {"es-ES", 3082}, {"es-MX", 2058},       {"es-US", 21514},     {"et-EE", 1061},
    {"eu-ES", 1069}, {"fa-IR", 1065},       {"fi-FI", 1035},      {"fr-BE", 2060},
    {"fr-CA", 3084}, {"fr-CH", 4108},       {"fr-FR", 1036},      {"ga-IE", 2108},
    {"gl-ES", 1110}, {"he-IL", 1037},       {"hi-IN", 1081},      {"hr-HR", 1050},
    {"hu-HU", 1038}, {"id-ID", 1057},       {"is-IS", 1039},      {"it-CH", 2064},
    {"it-IT", 1040}, {"ja-JP", 1041},       {"ko-KR", 1042},      {"lb-LU", 1134},
    {"lt-LT", 1063}, {"lv-LV", 1062},       {"mk-MK", 1071},      {"ms-MY", 1086},
    {"mt-MT", 1082}, {"nb-NO", 1044},       {"nl-BE", 2067},      {"nl-NL", 1043},
    {"nn-NO", 2068}, {"pl-PL", 1045},       {"pt-BR", 1046},      {"pt-PT", 2070},
    {"ro-RO", 1048}, {"ru-RU", 1049},       {"sk-SK", 1051},      {"sl-SI", 1060},
    {"sq-AL", 1052}, {"sr-Cyrl-RS", 10266}, {"sr-Latn-RS", 9242}, {"sv-FI", 2077},
    {"sv-SE", 1053}, {"th-TH", 1054},       {"tr-TR", 1055},      {"uk-UA", 1058},
    {"vi-VN", 1066}, {"zh-CN", 2052},       {"zh-TW", 1028},
};

// Whether `given` is `tag`, in any case and with "_" for "-".
bool names(std::string_view given, std::string_view tag) {
  std::string dashed(given);
  std::replace(dashed.begin(), dashed.end(), '_', '-');
  return platform::same_in_any_case(dashed, tag);
}

}  // namespace

std::span<const WindowsLanguage> windows_languages() { return kLanguages; }

std::optional<unsigned> windows_language_number(std::string_view tag) {
  const auto found =
      std::find_if(std::begin(kLanguages), std::end(kLanguages),
                   [&](const WindowsLanguage& language) { return names(tag, language.tag); });
  if (found == std::end(kLanguages)) return std::nullopt;
  return found->number;
}

}  // namespace viruvu::wordlist
