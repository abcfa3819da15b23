// The numbers Windows' own spelling lists name their languages by.

#include "wordlist/windows_languages.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>

#include <string>
#endif

namespace viruvu::wordlist {
namespace {

TEST(WindowsLanguages, ATagGivesItsNumberInAnyCaseWithDashOrUnderscore) {
  const struct {
    const char* tag;
    std::optional<unsigned> number;
  } cases[] = {
      {"en-US", 1033},           {"fr-FR", 1036},    {"fr_fr", 1036},         {"DE-de", 1031},
      {"sr-Latn-RS", 9242},      {"en-GB", 2057},    {"pt-BR", 1046},         {"fr", std::nullopt},
      {"en-US-x", std::nullopt}, {"", std::nullopt}, {"xx-XX", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(windows_language_number(c.tag), c.number) << c.tag;
}

// Windows' own table is the judge, where the tests run on it (or Wine).
TEST(WindowsLanguages, EachNumberIsWindowsOwn) {
#ifndef _WIN32
  GTEST_SKIP() << "Windows' table (LocaleNameToLCID) judges on Windows and under Wine";
#else
  for (const WindowsLanguage& language : windows_languages()) {
    const std::wstring tag(language.tag.begin(), language.tag.end());
    EXPECT_EQ(LocaleNameToLCID(tag.c_str(), 0), language.number) << language.tag;
  }
#endif
}

}  // namespace
}  // namespace viruvu::wordlist
