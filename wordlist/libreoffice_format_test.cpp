#include <gtest/gtest.h>

#include "wordlist/formats.h"

namespace viruvu::wordlist {
namespace {

// The words LibreOffice would read as something else, or never match, and
// the line that names each; the others it takes as they are.
TEST(LibreOfficeFormat, LeavesOutWhatLibreOfficeWouldNotMatch) {
  const struct {
    std::string word;
    std::optional<std::string> why;
  } cases[] = {
      {"#tag", "Read by LibreOffice as a comment"},
      {"a=b", "Read by LibreOffice as a word with its own marks"},
      {"Schif[f]fahrt", "Read by LibreOffice as a word with its own marks"},
      {"Qx\xC2\xADtrennung", "Never matched by LibreOffice, which ignores soft hyphens"},
      {"\xC2\xADqx", "Never matched by LibreOffice, which ignores soft hyphens"},
      {"Quendr\xC3\xA9lie", std::nullopt},
      {"and/or", std::nullopt},
      {"*lundi", std::nullopt},
      {"R2D2", std::nullopt},
      {"qx#", std::nullopt},
      {"qx]", std::nullopt},
      {"qx\xC2\xA0qx", std::nullopt},  // a no-break space
  };
  const auto format = libreoffice_format("fr_FR");
  for (const auto& c : cases) {
    EXPECT_EQ(format->refuses(c.word), c.why) << c.word;
  }
}

}  // namespace
}  // namespace viruvu::wordlist
