#include <gtest/gtest.h>

#include "wordlist/formats.h"

namespace viruvu::wordlist {
namespace {

// The words LibreOffice would read as something else, or never match, and
// the rule that leaves out each; the others it takes as they are.
TEST(LibreOfficeFormat, LeavesOutWhatLibreOfficeWouldNotMatch) {
  const struct {
    std::string word;
    Rule rule;
  } cases[] = {
      {"#tag", Rule::libreoffice_comment},
      {"a=b", Rule::libreoffice_marks},
      {"Schif[f]fahrt", Rule::libreoffice_marks},
      {"Qx\xC2\xADtrennung", Rule::libreoffice_soft_hyphen},
      {"\xC2\xADqx", Rule::libreoffice_soft_hyphen},
      {"Quendr\xC3\xA9lie", Rule::none},
      {"and/or", Rule::none},
      {"*lundi", Rule::none},
      {"R2D2", Rule::none},
      {"qx#", Rule::none},
      {"qx]", Rule::none},
      {"qx\xC2\xA0qx", Rule::none},  // a no-break space
  };
  const auto format = text_format(Format::libreoffice, {.language = "fr_FR"});
  for (const auto& c : cases) {
    EXPECT_EQ(format->refuses(c.word).value_or(Refusal{}).rule, c.rule) << c.word;
  }
}

}  // namespace
}  // namespace viruvu::wordlist
