// Runs in surroundings a careful administrator or a hostile neighbour
// makes: closed standard descriptors, links planted in shared directories,
// things planted under the names of locks, files with ACLs and attributes,
// owners the user cannot keep, paths longer than the system's own limit,
// and signals part-way. Each run ends with the
// old file intact, or the new one complete with everything the old had.

#include <acl/libacl.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>
#include <tuple>

#include "testing/extended_attributes.h"
#include "testing/long_path.h"
#include "tests/e2e_fixture.h"

namespace viruvu::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kNobody = 65534;

const std::vector<std::string> kOldWords = {"old", "words"};
const std::vector<std::string> kNewWords = {"apple", "pear", "plum"};

struct stat status_of(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
  return status;
}

void give(const std::string& path, int user, int group) {
  ASSERT_EQ(::lchown(path.c_str(), static_cast<uid_t>(user), static_cast<gid_t>(group)), 0) << path;
}

// Gives the directory and everything in it to `user`.
void give_all(const std::string& root, int user) {
  give(root, user, user);
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    give(entry.path().string(), user, user);
  }
}

bool is_root() { return ::geteuid() == 0; }

// --- Closed standard descriptors ------------------------------------------

struct ClosedCase {
  std::string option;
  int closed;
  std::vector<std::string> options;
  int status;
  std::string error = {};  // standard error
};

class ClosedDescriptorTest : public EndToEndTest,
                             public ::testing::WithParamInterface<ClosedCase> {};

// A list with a word code page 850 lacks, so that a message names it.
const std::string kUtf8List = "p\u00EAche\r\n\u0174ales\r\napple\r\n";
const std::string kDictionaryOfList =
    model_dictionary({"p\x88"
                      "che",
                      "apple"});

TEST_P(ClosedDescriptorTest, TheProgramsFilesNeverTakeTheirPlace) {
  const ClosedCase& c = GetParam();
  write_file(dictionary_path(), c.option == "W" ? model_dictionary(kOldWords) : kDictionaryOfList);
  write_file(word_list_path(), c.option == "W" ? kUtf8List : "the old list\r\n");
  std::vector<std::string> arguments = c.options;
  arguments.insert(arguments.end(), {c.option, dir.path(), dir.path()});
  const ProgramRun run = run_viruvu(arguments, "", {.closed = {c.closed}});

  EXPECT_EQ(run.status, c.status) << run.out;
  EXPECT_EQ(run.err, c.error);
  const bool answered = std::find(c.options.begin(), c.options.end(), "-y") != c.options.end();
  if (c.option == "W") {
    EXPECT_EQ(dictionary(), answered ? kDictionaryOfList : model_dictionary(kOldWords));
    EXPECT_EQ(word_list(), kUtf8List);
  } else {
    EXPECT_EQ(word_list(), answered ? "apple\r\np\u00EAche\r\n" : "the old list\r\n");
    EXPECT_EQ(dictionary(), kDictionaryOfList);
  }
  EXPECT_EQ(files(), (std::set<std::string>{"QN.D02", "PERSONAL.LEX"}));
}

const std::string kOutputClosed = "viruvu: standard output: Bad file descriptor\n";
const std::vector<std::string> kYes850 = {"-y", "-c", "850"};
const std::vector<std::string> k850 = {"-c", "850"};

INSTANTIATE_TEST_SUITE_P(Runs, ClosedDescriptorTest,
                         ::testing::Values(
                             // No input: the question is answered by the option, or declined.
                             ClosedCase{"W", 0, kYes850, 0}, ClosedCase{"W", 0, k850, 0},
                             ClosedCase{"R", 0, kYes850, 0}, ClosedCase{"R", 0, k850, 0},
                             // No output: the run finishes, and its messages are lost, so it
                             // fails. (The null device in its place is open for reading only.)
                             ClosedCase{"W", 1, kYes850, 1, kOutputClosed},
                             ClosedCase{"R", 1, kYes850, 1, kOutputClosed},
                             // No error stream: nothing is lost when the run succeeds.
                             ClosedCase{"W", 2, kYes850, 0}, ClosedCase{"R", 2, kYes850, 0}),
                         [](const auto& info) {
                           return info.param.option + "_without_" +
                                  std::to_string(info.param.closed) +
                                  (info.param.options.size() == 3 ? "_yes" : "");
                         });

// --- Links planted in shared directories -------------------------------------

const std::string kRefusedLink =
    "a symbolic link in a shared directory that belongs to someone else is not followed";

struct PlantedCase {
  std::string name;
  int runner;       // the user running the tool
  int link_owner;   // who planted the link
  bool dictionary;  // the link stands for QN.D02 rather than PERSONAL.LEX
  std::string option;
  bool followed;
};

void PrintTo(const PlantedCase& c, std::ostream* out) { *out << c.name; }

class PlantedLinkTest : public EndToEndTest, public ::testing::WithParamInterface<PlantedCase> {};

TEST_P(PlantedLinkTest, IsFollowedOnlyForItsOwnerOrTheDirectorysOwner) {
  if (!is_root()) GTEST_SKIP() << "only the superuser can plant links as other users";
  const PlantedCase& c = GetParam();
  // `shared` is sticky and world-writable, as /tmp is, and belongs to root;
  // the link there leads to the runner's own file in `own`.
  const std::string shared = dir.file("shared"), own = dir.file("own");
  fs::create_directory(shared);
  fs::create_directory(own);
  ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
  const std::string name = c.dictionary ? "QN.D02" : "PERSONAL.LEX";
  const std::string other = c.dictionary ? "PERSONAL.LEX" : "QN.D02";
  const std::string kept = c.dictionary ? model_dictionary(kOldWords) : "the own list\r\n";
  write_file(own + "/" + name, kept);
  write_file(own + "/" + other, c.dictionary ? lines_of(kNewWords) : model_dictionary(kNewWords));
  ASSERT_EQ(::symlink((own + "/" + name).c_str(), (shared + "/" + name).c_str()), 0);
  give_all(own, c.runner);
  give(dir.path(), c.runner, c.runner);
  give(shared + "/" + name, c.link_owner, c.link_owner);

  const std::string dictionary_dir = c.dictionary ? shared : own;
  const std::string word_list_dir = c.dictionary ? own : shared;
  const ProgramRun run =
      run_viruvu({"-y", c.option, dictionary_dir, word_list_dir}, "", {.user = c.runner});
  const std::string link = shown_path(c.dictionary ? dictionary_dir : word_list_dir, name);
  if (c.followed) {
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_NE(read_file(own + "/" + name), kept);
    return;
  }
  const std::string message = c.option == "W"
                                  ? (c.dictionary ? "Error creating personal "
                                                    "dictionary = -2"
                                                  : "Can't open " + link)
                                  : (c.dictionary ? "Can't open " + link : "Can't create " + link);
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.out.ends_with(message + "\n")) << run.out;
  EXPECT_EQ(run.err, "viruvu: " + as_system_path(link) + ": " + kRefusedLink + "\n");
  EXPECT_EQ(read_file(own + "/" + name), kept);
  EXPECT_EQ(dir.file_names(), (std::set<std::string>{"shared", "own"}));
}

INSTANTIATE_TEST_SUITE_P(
    Links, PlantedLinkTest,
    ::testing::Values(
        PlantedCase{"root_exports_through_nobodys_link", 0, kNobody, false, "R", false},
        PlantedCase{"root_imports_from_nobodys_link", 0, kNobody, false, "W", false},
        PlantedCase{"root_imports_into_nobodys_link", 0, kNobody, true, "W", false},
        PlantedCase{"root_exports_from_nobodys_link", 0, kNobody, true, "R", false},
        PlantedCase{"root_exports_through_its_own_link", 0, 0, false, "R", true},
        PlantedCase{"nobody_exports_through_its_own_link", kNobody, kNobody, false, "R", true},
        PlantedCase{"nobody_exports_through_the_directory_owners_link", kNobody, 0, false, "R",
                    true},
        PlantedCase{"nobody_exports_through_a_strangers_link", kNobody, 1234, false, "R", false},
        PlantedCase{"nobody_imports_into_a_strangers_link", kNobody, 1234, true, "W", false}),
    [](const auto& info) { return info.param.name; });

TEST_F(EndToEndTest, ADanglingLinkPlantedInASharedDirectoryCreatesNothing) {
  if (!is_root()) GTEST_SKIP() << "only the superuser can plant links as other users";
  const std::string shared = dir.file("shared");
  fs::create_directory(shared);
  ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
  write_file(dictionary_path(), model_dictionary(kOldWords));
  ASSERT_EQ(::symlink(dir.file("created").c_str(), (shared + "/PERSONAL.LEX").c_str()), 0);
  give(shared + "/PERSONAL.LEX", kNobody, kNobody);

  const ProgramRun run = run_viruvu({"-y", "R", dir.path(), shared});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.out.ends_with("Can't create " + shown_path(shared, "PERSONAL.LEX") + "\n"))
      << run.out;
  EXPECT_EQ(run.err, "viruvu: " + system_path(shared, "PERSONAL.LEX") + ": " + kRefusedLink + "\n");
  EXPECT_EQ(files(), (std::set<std::string>{"QN.D02", "shared"}));
}

// --- Things planted under the names of locks -----------------------------------

// What stands at `path`, as far as anyone could change it: its kind, owner,
// mode and bytes (or where a link leads).
std::string described(const std::string& path) {
  const struct stat status = status_of(path);
  std::string text = std::to_string(status.st_uid) + " " + std::to_string(status.st_mode) + " ";
  if (S_ISLNK(status.st_mode)) return text + "link to " + fs::read_symlink(path).string();
  if (S_ISREG(status.st_mode)) return text + "file " + read_file(path);
  return text + (S_ISDIR(status.st_mode) ? "directory" : "other");
}

enum class Planted { empty_file, link, fifo, directory };

// Another user (nobody) puts under the name of a file's lock, in a sticky
// shared directory such as /tmp, something its owner cannot remove: an
// empty file only that user may read, a link to the owner's notes, a FIFO
// or a directory.
void plant(Planted what, const std::string& path, const std::string& notes) {
  switch (what) {
    case Planted::empty_file:
      write_file(path, "");
      ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
      break;
    case Planted::link:
      ASSERT_EQ(::symlink(notes.c_str(), path.c_str()), 0);
      break;
    case Planted::fifo:
      ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
      break;
    case Planted::directory:
      ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
      break;
  }
  give(path, kNobody, kNobody);
}

const char* planted_name(Planted what) {
  switch (what) {
    case Planted::empty_file:
      return "an_empty_file";
    case Planted::link:
      return "a_link";
    case Planted::fifo:
      return "a_fifo";
    case Planted::directory:
      return "a_directory";
  }
  return "?";
}

void PrintTo(Planted what, std::ostream* out) { *out << planted_name(what); }

constexpr int kOwner = 5002;

class LockNameTest : public EndToEndTest,
                     public ::testing::WithParamInterface<std::tuple<Planted, std::string, int>> {};

TEST_P(LockNameTest, WhatAnotherUserPlantsThereNeitherChangesNorStopsARun) {
  if (!is_root()) GTEST_SKIP() << "only the superuser can plant files as other users";
  const auto [what, option, runner] = GetParam();
  const std::string shared = dir.file("shared");
  fs::create_directory(shared);
  ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
  give(dir.path(), runner, runner);
  const bool import = option == "W";
  write_file(shared + "/QN.D02", model_dictionary(import ? kOldWords : kNewWords));
  write_file(shared + "/PERSONAL.LEX", import ? lines_of(kNewWords) : "the old list\r\n");
  write_file(shared + "/notes", "the owner's notes\r\n");
  for (const auto* name : {"QN.D02", "PERSONAL.LEX", "notes"}) {
    give(shared + "/" + name, runner, runner);
    ASSERT_EQ(::chmod((shared + "/" + name).c_str(), 0600), 0);
  }
  const std::string planted = shared + (import ? "/QN.D02" : "/PERSONAL.LEX") + ".viruvu-lock";
  plant(what, planted, shared + "/notes");
  const std::string planted_before = described(planted);
  const std::string notes_before = described(shared + "/notes");

  const ProgramRun run = run_viruvu({"-y", option, shared, shared}, "", {.user = runner});
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(described(planted), planted_before);
  EXPECT_EQ(described(shared + "/notes"), notes_before);
  if (import) {
    EXPECT_EQ(read_file(shared + "/QN.D02"), model_dictionary(kNewWords));
  } else {
    EXPECT_EQ(read_file(shared + "/PERSONAL.LEX"), lines_of(kNewWords));
  }
}

INSTANTIATE_TEST_SUITE_P(Plants, LockNameTest,
                         ::testing::Combine(::testing::Values(Planted::empty_file, Planted::link,
                                                              Planted::fifo, Planted::directory),
                                            ::testing::Values("W", "R"),
                                            ::testing::Values(kOwner, 0)),
                         [](const auto& info) {
                           const bool import = std::get<1>(info.param) == "W";
                           return std::string(std::get<2>(info.param) == 0 ? "root" : "owner") +
                                  (import ? "_imports_beside_" : "_exports_beside_") +
                                  planted_name(std::get<0>(info.param));
                         });

// The lock meets what the replacement would: a directory its user may not
// read still takes a new file (no lock can be had on it, and none is
// needed to make it), and a file its user may not read is refused for its
// permissions, which cannot be read either.
TEST_F(EndToEndTest, TheLockMeetsWhatItsUserMayNotReadAsTheReplacementDoes) {
  if (!is_root()) GTEST_SKIP() << "only the superuser can run the tool as another user";
  struct Case {
    std::string option;
    std::string directory_mode;  // "-wx" or "rwx"
    std::string file;            // the file the run replaces, made of mode 0200, or none
    int status;
    std::string last_line;
    std::string error;  // after the path of the file replaced
  };
  const Case cases[] = {
      {"R", "-wx", "", 0, "There are    3 words in the dictionary.", ""},
      {"W", "rwx", "QN.D02", 1, "Error creating personal dictionary = -2",
       ": it cannot be read, so its permissions could not be kept"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    TempDir place;
    const std::string own = place.file("own"), target = place.file("target");
    fs::create_directory(own);
    fs::create_directory(target);
    write_file(own + "/QN.D02", model_dictionary(kNewWords));
    write_file(own + "/PERSONAL.LEX", lines_of(kNewWords));
    if (!c.file.empty()) write_file(target + "/" + c.file, "unreadable");
    give_all(place.path(), kOwner);
    if (!c.file.empty()) {
      ASSERT_EQ(::chmod((target + "/" + c.file).c_str(), 0200), 0);
    }
    ASSERT_EQ(::chmod(target.c_str(), c.directory_mode == "-wx" ? 0300 : 0700), 0);
    const bool import = c.option == "W";
    const ProgramRun run = run_viruvu(
        {"-y", c.option, import ? target : own, import ? own : target}, "", {.user = kOwner});
    ASSERT_EQ(::chmod(target.c_str(), 0700), 0);
    EXPECT_EQ(run.status, c.status) << run.out << run.err;
    EXPECT_TRUE(run.out.ends_with(c.last_line + "\n")) << run.out;
    const std::string replaced = shown_path(target, import ? "QN.D02" : "PERSONAL.LEX");
    EXPECT_EQ(run.err,
              c.error.empty() ? "" : "viruvu: " + as_system_path(replaced) + c.error + "\n");
    if (c.file.empty()) {
      EXPECT_EQ(read_file(target + "/PERSONAL.LEX"), lines_of(dictionary_order(kNewWords)));
    } else {
      EXPECT_EQ(read_file(target + "/" + c.file), "unreadable");
    }
  }
}

// --- ACLs and extended attributes ---------------------------------------------

TEST_F(EndToEndTest, AReplacedFileKeepsItsAccessControlListAndAttributes) {
  for (const auto& [option, name] : {std::pair{"W", "QN.D02"}, std::pair{"R", "PERSONAL.LEX"}}) {
    SCOPED_TRACE(option);
    write_file(dictionary_path(), model_dictionary(kOldWords));
    write_file(word_list_path(), lines_of(kNewWords));
    const std::string path = dir.file(name);
    // Shared with one user by an ACL, not with the file's own group.
    const acl_t acl = ::acl_from_text("u::rw-,u:65534:r--,g::---,m::r--,o::---");
    ASSERT_EQ(::acl_set_file(path.c_str(), ACL_TYPE_ACCESS, acl), 0);
    ::acl_free(acl);
    if (::setxattr(path.c_str(), "user.origin", "kept", 4, 0) != 0) {
      GTEST_SKIP() << "this file system takes no user attributes: " << std::strerror(errno);
    }
    const auto before = extended_attributes(path);
    ASSERT_TRUE(before.contains("system.posix_acl_access"));

    EXPECT_EQ(run(option).status, 0);
    EXPECT_EQ(extended_attributes(path), before);
    EXPECT_EQ(status_of(path).st_mode & 07777, 0640u);
    EXPECT_NE(read_file(path),
              option == std::string("W") ? model_dictionary(kOldWords) : lines_of(kNewWords));
  }
}

// --- Owners and groups that cannot be kept --------------------------------------

constexpr int kExporter = 5002;
constexpr int kTeammate = 5001;
constexpr int kTeam = 7000;
constexpr int kOtherGroup = 7001;

struct OwnerCase {
  std::string name;
  std::string option;
  int owner, group;     // of the file the run replaces
  std::string refusal;  // on standard error, after the path; empty when the run may replace
};

void PrintTo(const OwnerCase& c, std::ostream* out) { *out << c.name; }

class OwnerTest : public EndToEndTest, public ::testing::WithParamInterface<OwnerCase> {};

TEST_P(OwnerTest, AnOwnerOrGroupThatCannotBeKeptIsNeverGivenAway) {
  if (!is_root()) GTEST_SKIP() << "only the superuser can make files of other users";
  for (const int user : {kExporter, kTeammate}) {
    if (::getpwuid(static_cast<uid_t>(user)) != nullptr) {
      GTEST_SKIP() << "user " << user << " has a name here, which the messages would show";
    }
  }
  for (const int group : {kTeam, kOtherGroup}) {
    if (::getgrgid(static_cast<gid_t>(group)) != nullptr) {
      GTEST_SKIP() << "group " << group << " has a name here, which the messages would show";
    }
  }
  const OwnerCase& c = GetParam();
  const bool import = c.option == "W";
  const std::string name = import ? "QN.D02" : "PERSONAL.LEX";
  const std::string old = import ? model_dictionary(kOldWords) : "the team's list\r\n";
  write_file(dictionary_path(), import ? old : model_dictionary(kNewWords));
  write_file(word_list_path(), import ? lines_of(kNewWords) : old);
  // The team's directory: the exporter, a member of the team, may write it.
  give(dir.path(), 0, kTeam);
  ASSERT_EQ(::chmod(dir.path().c_str(), 0770), 0);
  for (const auto& file : {dictionary_path(), word_list_path()}) {
    give(file, kExporter, kTeam);
    ASSERT_EQ(::chmod(file.c_str(), 0664), 0);
  }
  const std::string path = dir.file(name);
  give(path, c.owner, c.group);
  ASSERT_EQ(::chmod(path.c_str(), 0660), 0);

  const ProgramRun run = run_viruvu({"-y", c.option, dir.path(), dir.path()}, "",
                                    {.user = kExporter, .groups = {kTeam}});
  const struct stat after = status_of(path);
  EXPECT_EQ(after.st_uid, static_cast<uid_t>(c.owner));
  EXPECT_EQ(after.st_gid, static_cast<gid_t>(c.group));
  EXPECT_EQ(after.st_mode & 07777, 0660u);
  EXPECT_EQ(files(), (std::set<std::string>{"QN.D02", "PERSONAL.LEX"}));
  if (c.refusal.empty()) {
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_NE(read_file(path), old);
    return;
  }
  const std::string shown = shown_path(dir.path(), name);
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.out.ends_with(import ? "Error creating personal dictionary = -2\n"
                                       : "Can't create " + shown + "\n"))
      << run.out;
  EXPECT_EQ(run.err, "viruvu: " + as_system_path(shown) + ": " + c.refusal + "\n");
  EXPECT_EQ(read_file(path), old);
}

INSTANTIATE_TEST_SUITE_P(
    Files, OwnerTest,
    ::testing::Values(
        OwnerCase{"export_over_a_teammates_list", "R", kTeammate, kTeam,
                  "its owner, 5001, cannot be kept; only that user or the superuser may replace "
                  "it"},
        OwnerCase{"import_over_a_teammates_dictionary", "W", kTeammate, kTeam,
                  "its owner, 5001, cannot be kept; only that user or the superuser may replace "
                  "it"},
        OwnerCase{"export_over_an_own_list_of_a_foreign_group", "R", kExporter, kOtherGroup,
                  "its group, 7001, cannot be kept; only a member of that group or the superuser "
                  "may replace it"},
        OwnerCase{"export_over_an_own_list_of_the_team", "R", kExporter, kTeam, ""},
        OwnerCase{"import_over_an_own_dictionary_of_the_team", "W", kExporter, kTeam, ""}),
    [](const auto& info) { return info.param.name; });

// A list with a file capability, an attribute only the superuser may set:
// its owner's export cannot keep it, so its writing fails, says why, and
// leaves the list as it was, capability and all.
TEST_F(EndToEndTest, AnAttributeThatCannotBeKeptStopsTheReplacement) {
  if (!is_root()) GTEST_SKIP() << "only the superuser can give a file a capability";
  if (::getpwuid(static_cast<uid_t>(kExporter)) != nullptr) {
    GTEST_SKIP() << "user " << kExporter << " has a name here";
  }
  write_file(dictionary_path(), model_dictionary(kNewWords));
  write_file(word_list_path(), "the old list\r\n");
  give_all(dir.path(), kExporter);
  // Version 2, CAP_NET_RAW permitted; set after the chown, which clears it.
  const std::string capability =
      std::string("\x00\x00\x00\x02\x00\x20\x00\x00", 8) + std::string(12, '\0');
  if (::setxattr(word_list_path().c_str(), "security.capability", capability.data(),
                 capability.size(), 0) != 0) {
    GTEST_SKIP() << "this file system takes no capabilities: " << std::strerror(errno);
  }
  const auto attributes_before = extended_attributes(word_list_path());

  const ProgramRun run =
      run_viruvu({"-y", "R", dir.path(), dir.path()}, "", {.user = kExporter, .groups = {}});
  const std::string shown = shown_path(dir.path(), "PERSONAL.LEX");
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.out.ends_with("Error writing " + shown + "\n")) << run.out;
  const std::string reason = "viruvu: " + as_system_path(shown) +
                             ": its extended attributes cannot be kept: setting attribute "
                             "security.capability for ";
  EXPECT_TRUE(run.err.starts_with(reason) && run.err.ends_with(": Operation not permitted\n"))
      << run.err;
  EXPECT_EQ(read_file(word_list_path()), "the old list\r\n");
  EXPECT_EQ(extended_attributes(word_list_path()), attributes_before);
  EXPECT_EQ(files(), (std::set<std::string>{"QN.D02", "PERSONAL.LEX"}));
}

// --- Paths longer than the system's limit ---------------------------------------

TEST_F(EndToEndTest, APathLongerThanTheSystemsLimitWorks) {
  LongPath deep(dir.path(), 4200);
  ASSERT_GT(deep.path().size(), 4096u);
  deep.write("PERSONAL.LEX", lines_of(kNewWords));
  EXPECT_EQ(run_viruvu({"-y", "W", deep.path(), deep.path()}).status, 0);
  EXPECT_EQ(deep.read("QN.D02"), model_dictionary(kNewWords));
  deep.write("PERSONAL.LEX", "old\r\n");
  EXPECT_EQ(run_viruvu({"-y", "R", deep.path(), deep.path()}).status, 0);
  EXPECT_EQ(deep.read("PERSONAL.LEX"), lines_of(kNewWords));
}

TEST_F(EndToEndTest, ALinkToAFileOfTheLongestNameIsReplaced) {
  const std::string name(250, 'n');
  write_file(dictionary_path(), model_dictionary(kNewWords));
  write_file(dir.file(name), "old\r\n");
  fs::create_symlink(name, word_list_path());
  EXPECT_EQ(run("R").status, 0);
  EXPECT_EQ(read_file(dir.file(name)), lines_of(kNewWords));
  EXPECT_EQ(files(), (std::set<std::string>{"QN.D02", "PERSONAL.LEX", name}));
}

// --- Signals part-way -------------------------------------------------------------

// Watches an import until its temporary file appears beside QN.D02 (true)
// or until QN.D02 is no longer `old`, the run having ended first (false).
bool wait_for_temporary(const TempDir& dir, const std::string& old) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    for (const auto& file : dir.file_names()) {
      if (file.starts_with("QN.D02.tmp-")) return true;
    }
    if (read_file(dir.file("QN.D02")) != old) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

TEST_F(EndToEndTest, AnInterruptedRunRemovesItsTemporaryFile) {
  // The dearest import, so that the signal most likely comes while it runs.
  // A busy machine may still let a run end, or finish its work, before the
  // signal comes; such a run must have replaced the dictionary whole, and
  // it is tried again.
  auto words = numbered_words(2919);
  std::reverse(words.begin(), words.end());
  const std::string old = model_dictionary(kOldWords);
  const std::string replaced = model_dictionary(words);
  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(::strsignal(signal_number));
    bool landed = false;
    for (int attempt = 0; attempt < 10 && !landed; ++attempt) {
      write_file(dictionary_path(), old);
      write_file(word_list_path(), lines_of(words));
      Program program({"-y", "W", dir.path(), dir.path()});
      program.finish_input("");
      if (wait_for_temporary(dir, old)) program.signal(signal_number);
      const ProgramRun run = program.wait();
      // A signal that comes after the rename finds the work done.
      const std::string now = dictionary();
      EXPECT_TRUE(now == old || now == replaced) << now.size() << " bytes";
      EXPECT_TRUE(run.signal == signal_number || (run.status == 0 && now == replaced));
      landed = run.signal == signal_number && now == old;
      EXPECT_EQ(files(), (std::set<std::string>{"QN.D02", "PERSONAL.LEX"}));
    }
    EXPECT_TRUE(landed) << "every run ended before the signal was sent";
  }
}

}  // namespace
}  // namespace viruvu::testing
