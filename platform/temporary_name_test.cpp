#include "platform/temporary_name.h"

#include <gtest/gtest.h>

#include <regex>

namespace viruvu::platform {
namespace {

// What a killed run may leave is named after the file it was replacing,
// as README tells users to recognise it: "QN.D02.tmp-" and six letters or
// digits.
TEST(TemporaryName, ALeftoverIsNamedAfterItsFile) {
  const std::regex pattern(R"(QN\.D02\.tmp-[a-z0-9]{6})");
  for (int i = 0; i < 20; ++i) {
    const std::string name = temporary_name("QN.D02", 255);
    EXPECT_TRUE(std::regex_match(name, pattern)) << name;
  }
}

// What a killed run left is told by its name.
TEST(TemporaryName, ALeftoverIsToldByItsName) {
  EXPECT_TRUE(is_temporary_name(".hunspell_fr_FR.tmp-k3x9qa"));
  EXPECT_TRUE(is_temporary_name(temporary_name("persdict.dat", 255)));
  EXPECT_TRUE(is_temporary_name(temporary_name("persdict.dat", 8)));  // the name cut away
  for (const std::string name : {".hunspell_fr_FR", "x.tmp-k3x9q", "x.tmp-k3x9qA", "x.tmp-k3x9qa1",
                                 "x_tmp-k3x9qa", "tmp-k3x9qa"}) {
    EXPECT_FALSE(is_temporary_name(name)) << name;
  }
}

TEST(TemporaryName, ALongNameIsShortenedToFit) {
  struct Case {
    std::string name;
    std::size_t longest;
    std::string kept;  // the part of the name the temporary name begins with
  };
  const std::string e_acute = "\u00E9";  // two bytes
  std::string accents;
  for (int i = 0; i < 130; ++i) accents += e_acute;
  const Case cases[] = {
      {std::string(250, 'n'), 255, std::string(244, 'n')},
      {std::string(244, 'n'), 255, std::string(244, 'n')},
      {accents, 255, accents.substr(0, 244)},
      {"a" + accents, 255, "a" + accents.substr(0, 242)},  // never half a character
      {"PERSONAL.LEX", 14, "PER"},
  };
  for (const auto& c : cases) {
    const std::string name = temporary_name(c.name, c.longest);
    EXPECT_LE(name.size(), c.longest);
    EXPECT_EQ(name.substr(0, name.size() - 11), c.kept) << c.name.size();
    EXPECT_EQ(name.substr(name.size() - 11, 5), ".tmp-");
  }
}

}  // namespace
}  // namespace viruvu::platform
