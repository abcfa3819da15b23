#include "driver/found_lists.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/dos_path.h"
#include "testing/fake_environment.h"
#include "testing/held_lock.h"
#include "testing/made_up_home.h"
#include "testing/temp_dir.h"

namespace viruvu::driver {
namespace {

namespace fs = std::filesystem;
using platform::HomeLayout;
using testing::utf8_path;

// A found list as a test writes it out: where it is under the test's
// folder, with slashes, and what it is.
struct Seen {
  std::string path;
  std::string program;
  std::string profile;
  std::string format;
  std::string language;
  bool in_use = false;
  bool operator==(const Seen&) const = default;
};

void PrintTo(const Seen& seen, std::ostream* out) {
  *out << seen.program << " (" << seen.profile << ") " << seen.path << " " << seen.format << " "
       << seen.language << (seen.in_use ? " in use" : "");
}

class FoundListsTest : public ::testing::Test {
 protected:
  FoundListsTest() {
    environment.variables = {{"HOME", dir.path() + "/home"},
                             {"APPDATA", dir.path() + "/AppData/Roaming"},
                             {"LOCALAPPDATA", dir.path() + "/AppData/Local"}};
  }

  // The path of a found list under the test's folder, with slashes.
  std::string under_folder(const std::string& path) const {
    const fs::path found = utf8_path(platform::host_path(path)).lexically_normal();
    std::string under = testing::utf8_of(found.lexically_relative(utf8_path(dir.path())));
    std::replace(under.begin(), under.end(), '\\', '/');
    return under;
  }

  std::vector<Seen> seen() {
    std::vector<Seen> seen;
    for (const FoundList& list : find_lists(platform::host_file_system(), environment)) {
      seen.push_back({under_folder(list.path), std::string(list.place->program), list.profile,
                      std::string(wordlist::rules_of(list.format).name), list.language,
                      list.in_use.has_value()});
    }
    return seen;
  }

  void write(const std::string& path, const std::string& bytes = "Quendra\n") {
    const fs::path file = utf8_path(dir.path() + "/" + path);
    fs::create_directories(file.parent_path());
    testing::write_file(testing::utf8_of(file), bytes);
  }

  testing::TempDir dir;
  testing::FakeEnvironment environment;
};

// A made-up home with a list at every known place: each is found, named
// as its program names it, with its format and the language its name
// tells, in the order of the places.
TEST_F(FoundListsTest, EveryKnownPlaceIsFound) {
  testing::make_up_home(dir.path());
  std::vector<Seen> expected;
  for (const auto& list : testing::made_up_lists()) {
    expected.push_back({list.path, list.program, list.profile, list.format, list.language});
  }
  EXPECT_EQ(seen(), expected);
  EXPECT_GE(expected.size(), 28u);
}

// Only the layouts the host's homes have are looked in.
TEST_F(FoundListsTest, OnlyTheHostsLayoutsAreLookedIn) {
  testing::make_up_home(dir.path());
  environment.layouts = {HomeLayout::windows};
  for (const Seen& list : seen()) EXPECT_TRUE(list.path.starts_with("AppData/")) << list.path;
  environment.layouts = {};
  EXPECT_EQ(seen(), std::vector<Seen>{});
}

// The roots come from the environment: XDG_CONFIG_HOME, when it names an
// absolute path, is the configuration folder; a relative one, or a
// relative HOME, names no folder of the user's and is passed over.
TEST_F(FoundListsTest, TheFoldersAreTheOnesTheEnvironmentNames) {
  write("home/.config/enchant/fr.dic");
  write("xdg/enchant/de.dic");
  struct Case {
    std::string home;
    std::string xdg;
    std::vector<Seen> found;
  };
  const Seen in_config{"home/.config/enchant/fr.dic", "Enchant", "", "enchant", "fr"};
  const Seen in_xdg{"xdg/enchant/de.dic", "Enchant", "", "enchant", "de"};
  const Case cases[] = {
      {dir.path() + "/home", "", {in_config}},
      {dir.path() + "/home", dir.path() + "/xdg", {in_xdg}},
      {dir.path() + "/home", "xdg", {in_config}},
      {"home", "", {}},
      {"", dir.path() + "/xdg", {in_xdg}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.home + " " + c.xdg);
    environment.variables = {{"HOME", c.home}, {"XDG_CONFIG_HOME", c.xdg}};
    EXPECT_EQ(seen(), c.found);
  }
}

#ifndef _WIN32
// A file found under two names is one list; a dangling link and what a
// killed run left are none; names come sorted.
TEST_F(FoundListsTest, EachFileIsListedOnceAndOnlyLists) {
  write("home/.hunspell_fr_FR");
  write("home/.hunspell_de_DE");
  write("home/.hunspell_fr_FR.tmp-k3x9qa");
  fs::create_symlink(".hunspell_fr_FR", utf8_path(dir.path() + "/home/.hunspell_fr"));
  fs::create_symlink("nowhere", utf8_path(dir.path() + "/home/.hunspell_es"));
  EXPECT_EQ(seen(), (std::vector<Seen>{
                        {"home/.hunspell_de_DE", "hunspell", "", "hunspell", "de_DE"},
                        {"home/.hunspell_fr", "hunspell", "", "hunspell", "fr"},
                    }));
}
#endif

// What shows a program in use, as it shows it, each case in a home of its
// own: the sign found, or none.
struct InUseCase {
  std::string name;
  std::string list;                                        // the list, under the home
  std::vector<std::pair<std::string, std::string>> links;  // name and text, under the home
  std::string held = {};                                   // a lock file held
  std::string there = {};                                  // a lock file that is there
  std::optional<InUseSign::Kind> kind = std::nullopt;
  std::string lock = {};  // the sign's, under the home
  std::uint64_t process = 0;
  std::string machine = {};
};

void PrintTo(const InUseCase& c, std::ostream* out) { *out << c.name; }

class InUseTest : public FoundListsTest, public ::testing::WithParamInterface<InUseCase> {};

constexpr std::uint64_t kLive = 4242;
constexpr std::uint64_t kGone = 4243;
const std::string kProfile = ".mozilla/firefox/ab12.default-release/";
const std::string kUserData = ".config/google-chrome/";

const InUseCase kInUseCases[] = {
    {"Firefox's lock naming a live process",
     kProfile + "persdict.dat",
     {{kProfile + "lock", "127.0.1.1:+4242"}},
     "",
     "",
     InUseSign::Kind::live_process,
     kProfile + "lock",
     kLive},
    {"Firefox's lock naming a process that is gone",
     kProfile + "persdict.dat",
     {{kProfile + "lock", "127.0.1.1:+4243"}}},
    {"Firefox's lock naming no process", kProfile + "persdict.dat", {{kProfile + "lock", "+-1"}}},
    {"Firefox's .parentlock held",
     kProfile + "persdict.dat",
     {},
     kProfile + ".parentlock",
     "",
     InUseSign::Kind::held,
     kProfile + ".parentlock"},
    {"Firefox's parent.lock, as on Windows, held",
     kProfile + "persdict.dat",
     {},
     kProfile + "parent.lock",
     "",
     InUseSign::Kind::held,
     kProfile + "parent.lock"},
    {"Firefox's .parentlock left, not held",
     kProfile + "persdict.dat",
     {},
     "",
     kProfile + ".parentlock"},
    {"Chrome's SingletonLock of a live process here",
     kUserData + "Default/Custom Dictionary.txt",
     {{kUserData + "SingletonLock", "here-4242"}},
     "",
     "",
     InUseSign::Kind::live_process,
     kUserData + "SingletonLock",
     kLive},
    {"Chrome's SingletonLock of a process here that is gone",
     kUserData + "Default/Custom Dictionary.txt",
     {{kUserData + "SingletonLock", "here-4243"}}},
    {"Chrome's SingletonLock of another machine",
     kUserData + "Default/Custom Dictionary.txt",
     {{kUserData + "SingletonLock", "there-a-4243"}},
     "",
     "",
     InUseSign::Kind::other_machine,
     kUserData + "SingletonLock",
     kGone,
     "there-a"},
    {"Chrome's lockfile held",
     kUserData + "Default/Custom Dictionary.txt",
     {},
     kUserData + "lockfile",
     "",
     InUseSign::Kind::held,
     kUserData + "lockfile"},
    {"a lock in a profile is not Chrome's",
     kUserData + "Default/Custom Dictionary.txt",
     {{kUserData + "Default/SingletonLock", "here-4242"}}},
    {"LibreOffice's .lock",
     ".config/libreoffice/4/user/wordbook/standard.dic",
     {},
     "",
     ".config/libreoffice/4/.lock",
     InUseSign::Kind::lock_file,
     ".config/libreoffice/4/.lock"},
    {"hunspell, which keeps no lock",
     ".hunspell_fr_FR",
     {{".hunspell_fr_FR.lock", "here-4242"}},
     "",
     ".lock"},
};

TEST_P(InUseTest, IsToldByTheProgramsOwnLock) {
  const InUseCase& c = GetParam();
#ifdef _WIN32
  if (!c.links.empty()) GTEST_SKIP() << "Windows programs keep no lock links";
#endif
  const std::string home = dir.path() + "/home/";
  write("home/" + c.list);
  for (const auto& [name, text] : c.links) fs::create_symlink(text, utf8_path(home + name));
  if (!c.there.empty()) write("home/" + c.there, "");
  std::optional<testing::HeldLock> held;
  if (!c.held.empty()) held.emplace(home + c.held);
  environment.live = {kLive};
  const auto found = find_lists(platform::host_file_system(), environment);
  ASSERT_EQ(found.size(), 1u);
  const auto& sign = found[0].in_use;
  ASSERT_EQ(sign.has_value(), c.kind.has_value());
  if (!sign) return;
  EXPECT_EQ(sign->kind, *c.kind);
  EXPECT_EQ(under_folder(sign->lock), "home/" + c.lock);
  EXPECT_EQ(sign->process, c.process);
  EXPECT_EQ(sign->machine, c.machine);
}

INSTANTIATE_TEST_SUITE_P(Signs, InUseTest, ::testing::ValuesIn(kInUseCases),
                         [](const ::testing::TestParamInfo<InUseCase>& info) {
                           std::string name;
                           for (const char c : info.param.name) {
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           }
                           return name;
                         });

}  // namespace
}  // namespace viruvu::driver
