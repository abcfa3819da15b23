// --find and --everywhere on a made-up home with a list at the default
// place of every program the program knows (testing/made_up_home.h), as
// the host lays out its homes: Linux's and macOS's on Linux, Windows' under
// Wine, with APPDATA and LOCALAPPDATA set. One program of each kind of lock
// is in use.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "testing/dictionary_model.h"
#include "testing/held_lock.h"
#include "testing/made_up_home.h"
#include "testing/temp_dir.h"
#include "tests/run_program.h"

namespace viruvu::testing {
namespace {

namespace fs = std::filesystem;

#ifdef _WIN32
// Runs --find and --everywhere in a made-up home and compares the whole output with text built
// from kFound. The fixture lays out the home, puts locks of several kinds in it and adds a
// dictionary of two words; run() points the program's environment there. The tests pair kFound
// with lists() by index, so both need the same order. The merge test builds on its own earlier
// steps: W fills the dictionary, R spreads it to the lists not in use, and two dry runs then find
// nothing to add.
constexpr platform::HomeLayout kLayouts[] = {platform::HomeLayout::windows};
constexpr char kSeparator = '\\';
#else
constexpr platform::HomeLayout kLayouts[] = {platform::HomeLayout::linux_desktop,
                                             platform::HomeLayout::macos};
constexpr char kSeparator = '/';
#endif

// What --find says of the made-up home on each host, {R} standing for its
// folder, {PID} for the test's own process and {HOST} for the machine's
// name.
#ifdef _WIN32
const char* const kFound[] = {
    R"(Word, {R}\AppData\Roaming\Microsoft\UProof\CUSTOM.DIC: format word, 2 words)",
    R"(Word, {R}\AppData\Roaming\Microsoft\UProof\RoamingCustom.dic: format word, 2 words)",
    R"(Windows, {R}\AppData\Roaming\Microsoft\Spelling\fr-FR\default.dic: format windows, language fr-FR, 2 words)",
    R"(Firefox (default-release), {R}\AppData\Roaming\Mozilla\Firefox\Profiles\op56.default-release\persdict.dat: format firefox, 2 words, in use: it holds its lock, {R}\AppData\Roaming\Mozilla\Firefox\Profiles\op56.default-release\parent.lock)",
    R"(Thunderbird (default), {R}\AppData\Roaming\Thunderbird\Profiles\qr78.default\persdict.dat: format firefox, 2 words)",
    R"(Chrome (Default), {R}\AppData\Local\Google\Chrome\User Data\Default\Custom Dictionary.txt: format chrome, 2 words, in use: it holds its lock, {R}\AppData\Local\Google\Chrome\User Data\lockfile)",
    R"(Chromium (Default), {R}\AppData\Local\Chromium\User Data\Default\Custom Dictionary.txt: format chrome, 2 words)",
    R"(Edge (Default), {R}\AppData\Local\Microsoft\Edge\User Data\Default\Custom Dictionary.txt: format chrome, 2 words)",
    R"(Brave (Default), {R}\AppData\Local\BraveSoftware\Brave-Browser\User Data\Default\Custom Dictionary.txt: format chrome, 2 words)",
    R"(LibreOffice, {R}\AppData\Roaming\LibreOffice\4\user\wordbook\standard.dic: format libreoffice, 2 words, in use: its lock, {R}\AppData\Roaming\LibreOffice\4\.lock, is there)",
};
// The locks of the programs in use: held, or there.
const char* const kHeld[] = {
    "AppData/Roaming/Mozilla/Firefox/Profiles/op56.default-release/parent.lock",
    "AppData/Local/Google/Chrome/User Data/lockfile",
};
// Created as an empty file that nobody holds, since for LibreOffice the presence of the lock is
// enough to count as in use.
const char* const kThere[] = {"AppData/Roaming/LibreOffice/4/.lock"};
// Two locks held and one that is there; it has to match the lines of kFound that say "in use".
constexpr std::size_t kInUse = 3;
#else
// Listed in the order in which the program reports, Linux places first and macOS places after
// them. A list added to the made-up home needs its line at the same position here.
const char* const kFound[] = {
    "hunspell, {R}/home/.hunspell_fr_FR: format hunspell, language fr_FR, 2 words",
    "aspell, {R}/home/.aspell.fr.pws: format aspell, language fr, 2 words",
    "Enchant, {R}/home/.config/enchant/fr_FR.dic: format enchant, language fr_FR, 2 words",
    "LibreOffice, {R}/home/.config/libreoffice/4/user/wordbook/standard.dic: format libreoffice, "
    "2 words, in use: its lock, {R}/home/.config/libreoffice/4/.lock, is there",
    "Firefox (default-release), {R}/home/.mozilla/firefox/ab12.default-release/persdict.dat: "
    "format "
    "firefox, 2 words, in use: its lock, {R}/home/.mozilla/firefox/ab12.default-release/lock, "
    "names process {PID}, which is running",
    "Firefox (default), {R}/home/.config/mozilla/firefox/cd34.default/persdict.dat: format "
    "firefox, "
    "2 words",
    "Firefox (snap), {R}/home/snap/firefox/common/.mozilla/firefox/ef56.snap/persdict.dat: format "
    "firefox, 2 words",
    "Firefox (flatpak), "
    "{R}/home/.var/app/org.mozilla.firefox/.mozilla/firefox/gh78.flatpak/persdict.dat: format "
    "firefox, 2 words",
    "Thunderbird (default), {R}/home/.thunderbird/ij90.default/persdict.dat: format firefox, 2 "
    "words, in use: it holds its lock, {R}/home/.thunderbird/ij90.default/.parentlock",
    "Thunderbird (snap), {R}/home/snap/thunderbird/common/.thunderbird/kl12.snap/persdict.dat: "
    "format firefox, 2 words",
    "Thunderbird (flatpak), "
    "{R}/home/.var/app/org.mozilla.Thunderbird/.thunderbird/mn34.flatpak/persdict.dat: format "
    "firefox, 2 words",
    "Chrome (Default), {R}/home/.config/google-chrome/Default/Custom Dictionary.txt: format "
    "chrome, "
    "2 words, in use: its lock, {R}/home/.config/google-chrome/SingletonLock, names process {PID}, "
    "which is running",
    "Chromium (Profile 1), {R}/home/.config/chromium/Profile 1/Custom Dictionary.txt: format "
    "chrome, 2 words",
    "Edge (Default), {R}/home/.config/microsoft-edge/Default/Custom Dictionary.txt: format chrome, "
    "2 words",
    "Brave (Default), {R}/home/.config/BraveSoftware/Brave-Browser/Default/Custom Dictionary.txt: "
    "format chrome, 2 words",
    "Vim, {R}/home/.vim/spell/en.utf-8.add: format vim, language en, 2 words",
    "Neovim, {R}/home/.config/nvim/spell/fr.utf-8.add: format vim, language fr, 2 words",
    "macOS, {R}/home/Library/Spelling/LocalDictionary: format macos, 2 words",
    "Firefox (default-release), {R}/home/Library/Application "
    "Support/Firefox/Profiles/st90.default-release/persdict.dat: format firefox, 2 words",
    "Thunderbird (default), {R}/home/Library/Thunderbird/Profiles/uv12.default/persdict.dat: "
    "format firefox, 2 words",
    "Chrome (Default), {R}/home/Library/Application Support/Google/Chrome/Default/Custom "
    "Dictionary.txt: format chrome, 2 words",
    "Chromium (Default), {R}/home/Library/Application Support/Chromium/Default/Custom "
    "Dictionary.txt: format chrome, 2 words",
    "Edge (Default), {R}/home/Library/Application Support/Microsoft Edge/Default/Custom "
    "Dictionary.txt: format chrome, 2 words",
    "Brave (Default), {R}/home/Library/Application "
    "Support/BraveSoftware/Brave-Browser/Default/Custom Dictionary.txt: format chrome, 2 words",
    "LibreOffice, {R}/home/Library/Application Support/LibreOffice/4/user/wordbook/standard.dic: "
    "format libreoffice, 2 words",
};
const char* const kHeld[] = {"home/.thunderbird/ij90.default/.parentlock"};
const char* const kThere[] = {"home/.config/libreoffice/4/.lock"};
// One lock held, one that is there and two links that name a process: Thunderbird, LibreOffice,
// Firefox and Chrome in the Linux layout.
constexpr std::size_t kInUse = 4;  // besides these, Firefox's and Chrome's links
#endif

// Replaces every mark and goes on behind the inserted text, so a value that contains the mark does
// no harm. The mark must not be empty, or the search would find a place forever.
std::string replaced(std::string text, const std::string& mark, const std::string& by) {
  for (std::size_t at = text.find(mark); at != std::string::npos;
       at = text.find(mark, at + by.size())) {
    text.replace(at, mark.size(), by);
  }
  return text;
}

class EverywhereTest : public ::testing::Test {
 protected:
  // The home comes first because the locks go into folders it creates. A test that changes a list
  // or the dictionary does so after this, on files of its own.
  EverywhereTest() {
    make_up_home(dir.path());
    for (const char* lock : kThere) write_file(file(lock), "");
#ifndef _WIN32
    // The link's target is not a path but an address and a process number, and nothing needs to
    // exist under it. The test's own number is used because that process is certain to be running.
    fs::create_symlink("127.0.1.1:+" + std::to_string(::getpid()),
                       utf8_path(file("home/.mozilla/firefox/ab12.default-release/lock")));
    // Chrome's link names the machine and the process, joined by a hyphen, so the machine's real
    // name is needed here.
    fs::create_symlink(machine() + "-" + std::to_string(::getpid()),
                       utf8_path(file("home/.config/google-chrome/SingletonLock")));
#endif
    for (const char* lock : kHeld) held.push_back(std::make_unique<HeldLock>(file(lock)));
    fs::create_directories(utf8_path(file("wp")));
    // Neither word occurs in the made-up lists, so the first import finds both of them already in
    // the dictionary and adds the lists' words beside them.
    write_file(file("wp/QN.D02"), model_dictionary({"Zebra", "apple"}));
  }

  // A path under the made-up folder, as the host writes it.
  std::string file(const std::string& path) const {
    // The separators of the whole path are changed, the temporary folder's included, because the
    // expected lines are compared with the program's output character by character.
    std::string under = dir.path() + "/" + path;
    std::replace(under.begin(), under.end(), '/', kSeparator);
    return under;
  }

  static std::string machine() {
#ifdef _WIN32
    return {};
#else
    // The buffer is zeroed and its last byte withheld from the call, so the name ends in a zero
    // even if it had to be cut.
    char name[256] = {};
    ::gethostname(name, sizeof name - 1);
    return name;
#endif
  }

  ProgramRun run(const std::vector<std::string>& arguments) {
    Launch launch;
    // XDG_CONFIG_HOME gets no value, so that a setting of the person running the tests cannot lead
    // the search out of the made-up home.
    launch.environment = {{"HOME", file("home")},
                          {"XDG_CONFIG_HOME", std::nullopt},
                          {"APPDATA", file("AppData/Roaming")},
                          {"LOCALAPPDATA", file("AppData/Local")}};
#ifdef _WIN32
    launch.environment["HOME"] = std::nullopt;
#endif
    return run_viruvu(arguments, "", launch);
  }

  // The lines --find says.
  std::vector<std::string> found_lines() {
    // Fills in what is known at run time alone, the folder and the process number. The {PID} mark
    // occurs in the lines for Firefox's and Chrome's links and nowhere else.
    std::vector<std::string> lines;
    for (const char* line : kFound) {
      std::string text = replaced(line, "{R}", dir.path());
      text = replaced(text, "{PID}", std::to_string(pid()));
      lines.push_back(text);
    }
    return lines;
  }

  static long pid() {
#ifdef _WIN32
    return static_cast<long>(::GetCurrentProcessId());
#else
    return static_cast<long>(::getpid());
#endif
  }

  // The lists at the places of the host's layouts.
  std::vector<MadeUpList> lists() const {
    // Keeps the order of made_up_lists(), which the merge test relies on when it takes found[i]
    // for lines[i].
    std::vector<MadeUpList> lists;
    for (const auto& list : made_up_lists()) {
      if (std::find(std::begin(kLayouts), std::end(kLayouts), list.layout) != std::end(kLayouts)) {
        lists.push_back(list);
      }
    }
    return lists;
  }

  // Declared before the locks and so destroyed after them: every lock is let go before its folder
  // is removed, which Windows would refuse for a file still open.
  TempDir dir;
  std::vector<std::unique_ptr<HeldLock>> held;
};

// The output is compared as one text, so the order of the lists counts as well. On Linux it ends
// in "25 lists found, 4 of them in use."
TEST_F(EverywhereTest, FindNamesEveryListWithItsFormatLanguageWordsAndUse) {
  const ProgramRun found = run({"--find"});
  const auto lines = found_lines();
  std::string expected;
  for (const auto& line : lines) expected += line + "\n";
  expected += std::to_string(lines.size()) + " lists found, " + std::to_string(kInUse) +
              " of them in use.\n";
  EXPECT_EQ(found.out, expected);
  EXPECT_EQ(found.err, "");
  EXPECT_EQ(found.status, 0);
  // Catches a list that was added to the made-up home for this host without a line in kFound.
  EXPECT_EQ(lines.size(), lists().size());
}

// Every file under the made-up folder, by its path, but the locks held,
// which Windows lets no one else read.
std::map<std::string, std::string> files_under(const std::string& folder) {
  // Gathers the held locks first, so that the loop can pass them by before it tries to read them.
  std::set<fs::path> held;  // compared part by part, whichever the separators
  for (const char* lock : kHeld) held.insert(utf8_path(folder + "/" + lock));
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(utf8_path(folder))) {
    // This test follows links. The links that name a process lead to no file, so they are passed
    // over, while a link to a regular file would be read through.
    if (!entry.is_regular_file() || held.contains(entry.path())) continue;
    files[utf8_of(entry.path())] = read_file(utf8_of(entry.path()));
  }
  return files;
}

// What cannot go with --everywhere is refused before anything is read, and
// a question declined changes nothing.
TEST_F(EverywhereTest, WhatContradictsItIsRefusedAndADeclinedQuestionChangesNothing) {
  const auto before = files_under(dir.path());
  // The option is the word that the refusal must name, which for the last case is the letter C
  // itself.
  struct Case {
    std::vector<std::string> arguments;
    std::string option;
  };
  const Case cases[] = {
      {{"-y", "--everywhere", "-l", file("list"), "R"}, "--list"},
      {{"-y", "--everywhere", "-f", "hunspell", "W"}, "--format"},
      {{"-y", "--everywhere", "--lang", "fr", "R"}, "--lang"},
      {{"-y", "--everywhere", "--salvage", "R"}, "--salvage"},
      {{"-y", "--everywhere", "C"}, "C"},
  };
  for (const Case& c : cases) {
    auto arguments = c.arguments;
    // The dictionary's folder comes last on every command line, after the letter, and so is added
    // here once for all the cases.
    arguments.push_back(file("wp"));
    const ProgramRun refused = run(arguments);
    EXPECT_EQ(refused.out, kBanner + "--everywhere and " + c.option + " cannot go together.\n");
    EXPECT_EQ(refused.err,
              "viruvu: --everywhere finds every list, its format and its language, "
              "and only merges: leave out " +
                  c.option + "\n");
    EXPECT_EQ(refused.status, 1);
  }
  for (const std::string letter : {"R", "W"}) {
    // Standard input is empty, so the question meets the end of input. That counts as a no, and
    // declining is a regular end with status 0.
    const ProgramRun declined = run({"--everywhere", letter, file("wp")});
    EXPECT_TRUE(declined.out.ends_with("and keep the rest.\n\nIs this what you want? "))
        << declined.out;
    EXPECT_EQ(declined.status, 0);
  }
  // Compares the names and bytes of the lists and the dictionary, so it also shows that none of
  // the refused runs created a file.
  EXPECT_EQ(files_under(dir.path()), before);
}

// A home without a list of any program known: nothing to do.
TEST(Everywhere, AHomeWithoutListsLeavesNothingToDo) {
  TempDir home;
  Launch launch;
  // Every variable that could lead to a list points into the empty folder or has no value, so the
  // lists of whoever runs the tests stay out of it.
  launch.environment = {{"HOME", home.path()},
                        {"XDG_CONFIG_HOME", std::nullopt},
                        {"APPDATA", home.path()},
                        {"LOCALAPPDATA", home.path()}};
  const ProgramRun found = run_viruvu({"--find"}, "", launch);
  EXPECT_EQ(found.out, "No list of a program viruvu knows was found.\n");
  EXPECT_EQ(found.status, 0);
  // The folder holds no QN.D02 either, and still the run succeeds: with no list to merge it ends
  // before it needs a dictionary.
  const ProgramRun merged = run_viruvu({"-y", "--everywhere", "R", home.path()}, "", launch);
  EXPECT_EQ(merged.out, kBanner + "No list of a program viruvu knows was found.\n");
  EXPECT_EQ(merged.status, 0);
  EXPECT_EQ(home.file_names(), std::set<std::string>{});
}

// A found line's parts: how the list is named, and what shows its program
// in use, if anything does.
struct Line {
  // The program, its profile if there is one, and the path, which is also how the merges begin
  // their lines about the list.
  std::string label;
  std::string in_use;
};

Line parts_of(const std::string& line) {
  // The mark is 10 characters long, and what follows it is the reason, such as "it holds its lock"
  // and the lock's path. The label ends at ": format " rather than at the first colon, since a
  // Windows path has a colon after its drive.
  const std::size_t in_use = line.find(", in use: ");
  return {line.substr(0, line.find(": format ")),
          in_use == std::string::npos ? "" : line.substr(in_use + 10)};
}

// The singular is for exactly one word, so 0 gives "0 words added".
std::string counted(long added, long already_there) {
  return std::to_string(added) + (added == 1 ? " word" : " words") + " added, " +
         std::to_string(already_there) + " already there.";
}

// W then R, each with --everywhere: the dictionary gains every list's
// words, and every list whose program is not in use all of them, in its
// own format, keeping its mode and its link; a list in use is left as it
// was. Dry runs of both then find nothing to add anywhere.
TEST_F(EverywhereTest, WThenRGiveEveryListNotInUseTheSameWordsAndTheDictionaryAll) {
#ifndef _WIN32
  const std::string hunspell = file("home/.hunspell_fr_FR");
  // This mode differs from the usual default of 0644, so a list written as a new file instead of
  // keeping its mode would be noticed at the end.
  fs::permissions(utf8_path(hunspell), fs::perms(0640));
  const std::string enchant = file("home/.config/enchant/fr_FR.dic");
  fs::create_directories(utf8_path(file("elsewhere")));
  // The list moves outside the home and a link takes its old place. The merge has to write to the
  // target and leave the link standing.
  fs::rename(utf8_path(enchant), utf8_path(file("elsewhere/fr_FR.dic")));
  fs::create_symlink(utf8_path(file("elsewhere/fr_FR.dic")), utf8_path(enchant));
#endif
  const auto lines = found_lines();
  const auto found = lists();
  // Stops the test here if the two differ in length, since the loops below use one index for both.
  ASSERT_EQ(lines.size(), found.size());
  // Each list brings one word of its own besides the shown Quendra. On Linux that makes 25 + 3 =
  // 28 words.
  const long words = static_cast<long>(found.size()) + 3;  // and Quendra, Zebra, apple
  char count_line[64];
  // The number is padded to four places, so 28 is preceded by two extra spaces, as in the
  // program's own line.
  std::snprintf(count_line, sizeof count_line, "There are %4ld words in the dictionary.\n", words);

  std::string taken;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Line line = parts_of(lines[i]);
    // A word a list brings again is named once, as a merge names it.
    if (i == 1) taken += "Repeated, kept once: Quendra\n";
    // The first list brings Quendra and its own word, both new. Each later one finds Quendra there
    // already and adds one word.
    taken += line.label + ": " + (i == 0 ? counted(2, 0) : counted(1, 1));
    // A list in use is still read for the import; the note just warns that its program may hold
    // newer words.
    if (!line.in_use.empty()) {
      taken += " " + found[i].program +
               " is in use, and may not have written its newest words here yet: quit it and run "
               "again for them.";
    }
    taken += "\n";
  }
  const ProgramRun import = run({"-y", "--everywhere", "W", file("wp")});
  // The last line sums up the lists. On Linux 2 + 24 words are added, which is 28 less the two
  // that the dictionary had, and Quendra was met again 24 times.
  EXPECT_EQ(import.out, kBanner +
                            "This program will add to your personal dictionary the words\n"
                            "of " +
                            std::to_string(lines.size()) +
                            " lists it lacks, and keep the rest.\n\n"
                            "Is this what you want? y\n"
                            "Creating the personal dictionary...\n" +
                            taken + count_line +
                            counted(words - 2, static_cast<long>(lines.size()) - 1) + "\n")
      << import.err;
  EXPECT_EQ(import.status, 0);

  std::map<std::string, std::string> in_use_bytes;
  std::string merged;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Line line = parts_of(lines[i]);
    if (line.in_use.empty()) {
      // Every list already has its two words, so it gains the other 26 of 28 on Linux.
      merged += line.label + ": " + counted(words - 2, 2) + "\n";
    } else {
      // Read between the two runs, so that the comparison after the export shows whether the
      // export touched the list.
      in_use_bytes[found[i].path] = read_file(file(found[i].path));
      merged += line.label + ": left as it was: " + found[i].program + " is in use (" +
                line.in_use + "): it writes this list when it quits. Quit it and run again.\n";
    }
  }
  // On Linux 25 - 4 = 21 lists are written. Leaving the others alone is no error: the run still
  // ends with status 0 and an empty standard error.
  const std::size_t changing = lines.size() - kInUse;
  const ProgramRun exported = run({"-y", "--everywhere", "R", file("wp")});
  EXPECT_EQ(exported.out, kBanner + "This program will add to " + std::to_string(changing) +
                              " lists\n"
                              "the words of your personal dictionary they lack, and keep the "
                              "rest.\n\n"
                              "Is this what you want? y\n"
                              "Reading the personal dictionary...\n" +
                              count_line + merged + std::to_string(changing) +
                              " lists merged onto, " + std::to_string(kInUse) +
                              " in use left as they were.\n")
      << exported.err;
  EXPECT_EQ(exported.err, "");
  EXPECT_EQ(exported.status, 0);
  for (const auto& [path, bytes] : in_use_bytes) EXPECT_EQ(read_file(file(path)), bytes) << path;

  // Nothing is left to add, either way.
  const ProgramRun again = run({"-n", "--everywhere", "R", file("wp")});
  // The same question in the other direction: after both merges no list can have a word that the
  // dictionary lacks.
  const ProgramRun back = run({"-n", "--everywhere", "W", file("wp")});
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Line line = parts_of(lines[i]);
    const bool in_use = !line.in_use.empty();
    if (!in_use) {
      EXPECT_NE(again.out.find(line.label + ": " + counted(0, words) + "\n"), std::string::npos)
          << line.label;
    }
    // A list in use was left with its two words, while the others now hold all of them. The line
    // end is not part of the search, because a note follows the counts when the program is in use.
    EXPECT_NE(back.out.find(line.label + ": " + counted(0, in_use ? 2 : words)), std::string::npos)
        << line.label;
  }
  EXPECT_EQ(again.status, 0);
  EXPECT_EQ(back.status, 0);
#ifndef _WIN32
  EXPECT_EQ(fs::status(utf8_path(hunspell)).permissions(), fs::perms(0640));
  EXPECT_TRUE(fs::is_symlink(utf8_path(enchant)));
  // The list keeps its own two lines in front and the new words follow them. It is read at its
  // real place, which shows that the merge wrote through the link.
  EXPECT_TRUE(read_file(file("elsewhere/fr_FR.dic")).starts_with("Quendra\nquenac\nZebra\n"));
#endif
}

#ifndef _WIN32
// Each list's line counts the words left out of it alone, and a merge's
// last line all of them: W leaves out the word hunspell's list forbids,
// and R the word with a slash that hunspell would take for its affixes'
// model and that is no word to aspell, which Enchant takes.
TEST_F(EverywhereTest, EachListCountsTheWordsLeftOutOfItAlone) {
  // The star marks a forbidden word in hunspell's list. It is counted as left out of this list's
  // line and must not appear in the counts of the lists after it.
  write_file(file("home/.hunspell_fr_FR"), "Quendra\nquenaa\n*forbidden\n");
  const std::string hunspell = "hunspell, " + file("home/.hunspell_fr_FR") + ": ";
  const std::string aspell = "aspell, " + file("home/.aspell.fr.pws") + ": ";
  const std::string enchant = "Enchant, " + file("home/.config/enchant/fr_FR.dic") + ": ";
  // A list's line, as the run shows it.
  const auto shows = [](const ProgramRun& run, const std::string& line) {
    // The line end is part of the search, so a line that goes on with ", 1 left out." does not
    // pass for one that ends in "already there."
    return run.out.find(line + "\n") != std::string::npos;
  };
  // A dry run, so the lists and the dictionary are still as they were when the export below
  // starts.
  const ProgramRun import = run({"-y", "-n", "--everywhere", "W", file("wp")});
  EXPECT_TRUE(shows(import, hunspell + "2 words added, 0 already there, 1 left out."))
      << import.out;
  EXPECT_TRUE(shows(import, aspell + "1 word added, 1 already there.")) << import.out;
  EXPECT_TRUE(shows(import, enchant + "1 word added, 1 already there.")) << import.out;
  // The closing line adds up the lists, and the single word left out of hunspell's list is the
  // whole sum.
  EXPECT_TRUE(import.out.ends_with(" already there, 1 left out.\n")) << import.out;
  EXPECT_EQ(import.status, 0);

  // Nothing in the lists matches these three words, hence 0 already there throughout. Hunspell and
  // aspell each take Zebra and apple and leave out a/b; Enchant takes all three.
  write_file(file("wp/QN.D02"), model_dictionary({"Zebra", "a/b", "apple"}));
  const ProgramRun exported = run({"-y", "-n", "--everywhere", "R", file("wp")});
  EXPECT_TRUE(shows(exported, hunspell + "2 words added, 0 already there, 1 left out."))
      << exported.out;
  EXPECT_TRUE(shows(exported, aspell + "2 words added, 0 already there, 1 left out."))
      << exported.out;
  EXPECT_TRUE(shows(exported, enchant + "3 words added, 0 already there.")) << exported.out;
  EXPECT_EQ(exported.status, 0);
}
#endif

}  // namespace
}  // namespace viruvu::testing
