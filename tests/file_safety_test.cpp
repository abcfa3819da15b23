// Links, odd files, owners, permissions, full disks and broken consoles: a
// run that does not finish changes no file, and a run that finishes
// replaces exactly the file it named, keeping its owner, group, mode and
// links.

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>

#include "tests/e2e_fixture.h"

namespace viruvu::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kOrdinaryUser = 65534;  // nobody
constexpr int kOtherOwner = 1234;

// What a directory holds, by relative path: each file's kind and contents.
using Snapshot = std::map<std::string, std::string>;

std::string described(const fs::path& path) {
  const auto status = fs::symlink_status(path);
  if (fs::is_symlink(status)) return "link to " + fs::read_symlink(path).string();
  if (fs::is_directory(status)) return "directory";
  if (fs::is_fifo(status)) return "fifo";
  return "file " + read_file(path.string());
}

Snapshot snapshot(const std::string& root) {
  Snapshot files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    files[entry.path().lexically_relative(root).string()] = described(entry.path());
  }
  return files;
}

const std::vector<std::string> kOldWords = {"old", "words"};
const std::vector<std::string> kNewWords = {"apple", "pear", "plum"};

// Why a row cannot run on Windows.
const char* const kNoFifos = "Windows has no FIFOs";
const char* const kNoDevices = "Windows has no /dev";
const char* const kNoSymbolicLinks = "symbolic links are a privilege on Windows";
const char* const kNoSizeLimit = "Windows sets no file size limit on a process";
const char* const kNoFullDevice = "Windows has no device on which every write fails";
const char* const kDirectoriesTakeFiles = "a read-only directory on Windows still takes new files";

struct Row {
  std::string name;
  std::function<void(const TempDir&)> setup;  // after QN.D02 and PERSONAL.LEX are written
  std::vector<std::string> arguments;         // "{dir}" stands for the directory
  Launch launch;
  bool as_ordinary_user = false;  // as root, run as nobody, who owns the directory
  int status;
  std::string last_line;  // of standard output, with {dict} and {lex}; unchecked when empty
  std::function<void(Snapshot&)> change;  // from the files before to the files after
  const char* posix_only = nullptr;       // why the row cannot run on Windows
  // Windows: in a directory on a small disk (tests/wine_fixtures.sh mounts
  // one for the tests under Wine), which the row's setup fills.
  bool on_small_disk = false;
  std::string error = {};  // standard error, with {dict} and {lex}; unchecked when empty
};

// The system's words for a full disk (Wine's; Windows says "There is not
// enough space on the disk").
const std::string kDiskFull = "Disk full";
#ifndef _WIN32
const char* const kSizeLimitInstead = "POSIX fills a disk through the file size limit, above";
#endif

// Fills the disk that holds the directory, with a file of its own.
void fill_disk(const TempDir& dir) {
  std::ofstream filler(utf8_path(dir.file("filler")), std::ios::binary);
  const std::string block(1024, 'f');
  while (filler.write(block.data(), static_cast<std::streamsize>(block.size())).flush()) {
  }
}

#ifdef _WIN32
// The small disk, for one test at a time: the tests run in processes of
// their own, side by side, and each fills the whole disk.
class SmallDiskLock {
 public:
  SmallDiskLock() : mutex_(::CreateMutexW(nullptr, FALSE, L"viruvu-small-disk")) {
    ::WaitForSingleObject(mutex_, INFINITE);
  }
  ~SmallDiskLock() {
    ::ReleaseMutex(mutex_);
    ::CloseHandle(mutex_);
  }
  SmallDiskLock(const SmallDiskLock&) = delete;
  SmallDiskLock& operator=(const SmallDiskLock&) = delete;

 private:
  HANDLE mutex_;
};
#endif

void make_fifo(const std::string& path) {
#ifdef _WIN32
  FAIL() << kNoFifos << ": " << path;
#else
  ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
#endif
}

void make_directory_at(const std::string& path) {
  fs::remove(path);
  fs::create_directory(path);
}

void link_word_list_to_dictionary(const TempDir& dir, bool symbolic) {
  fs::remove(dir.file("PERSONAL.LEX"));
  if (symbolic) {
    fs::create_symlink("QN.D02", dir.file("PERSONAL.LEX"));
  } else {
    fs::create_hard_link(dir.file("QN.D02"), dir.file("PERSONAL.LEX"));
  }
}

// Moves `name` into the directory "elsewhere" and leaves a link to it.
void move_behind_link(const TempDir& dir, const std::string& name) {
  fs::create_directory(dir.file("elsewhere"));
  fs::rename(dir.file(name), dir.file("elsewhere/" + name));
  fs::create_symlink("elsewhere/" + name, dir.file(name));
}

void cut_dictionary(const TempDir& dir, std::size_t size) {
  fs::resize_file(dir.file("QN.D02"), size);
}

std::function<void(Snapshot&)> becomes(const std::string& name, const std::string& bytes) {
  return [=](Snapshot& files) { files[name] = "file " + bytes; };
}

const std::string kSameFile = "{dict} and {lex} are the same file";
const std::string kUnexpected = "Unexpected error reading personal dictionary.";

const std::vector<Row>& rows() {
  static const std::vector<Row> kRows = {
      {"export, word list a symbolic link to the dictionary",
       [](const TempDir& dir) { link_word_list_to_dictionary(dir, true); },
       {"R", "{dir}", "{dir}"},
       {},
       false,
       1,
       kSameFile,
       nullptr,
       kNoSymbolicLinks},
      {"export, word list a hard link to the dictionary",
       [](const TempDir& dir) { link_word_list_to_dictionary(dir, false); },
       {"R", "{dir}", "{dir}"},
       {},
       false,
       1,
       kSameFile,
       nullptr},
      {"import, word list a symbolic link to the dictionary",
       [](const TempDir& dir) { link_word_list_to_dictionary(dir, true); },
       {"W", "{dir}", "{dir}"},
       {},
       false,
       1,
       kSameFile,
       nullptr,
       kNoSymbolicLinks},
      {"import, word list a hard link to the dictionary",
       [](const TempDir& dir) { link_word_list_to_dictionary(dir, false); },
       {"W", "{dir}", "{dir}"},
       {},
       false,
       1,
       kSameFile,
       nullptr},
      {"import, the same file reached through ..",
       [](const TempDir& dir) {
         fs::create_directory(dir.file("sub"));
         link_word_list_to_dictionary(dir, false);
       },
       {"W", "{dir}/sub/..", "{dir}"},
       {},
       false,
       1,
       "{dir}/sub/..\\QN.D02 and {lex} are the same file",
       nullptr},

      {"export, dictionary a directory",
       [](const TempDir& dir) { make_directory_at(dir.file("QN.D02")); },
       {"R", "{dir}", "{dir}"},
       {},
       false,
       1,
       "Can't open {dict}",
       nullptr},
      {"export, dictionary a FIFO",
       [](const TempDir& dir) {
         fs::remove(dir.file("QN.D02"));
         make_fifo(dir.file("QN.D02"));
       },
       {"R", "{dir}", "{dir}"},
       {},
       false,
       1,
       "Can't open {dict}",
       nullptr,
       kNoFifos},
      {"export, dictionary a device",
       [](const TempDir& dir) {
         fs::remove(dir.file("QN.D02"));
         fs::create_symlink("/dev/zero", dir.file("QN.D02"));
       },
       {"R", "{dir}", "{dir}"},
       {},
       false,
       1,
       "Can't open {dict}",
       nullptr,
       kNoDevices},
      {"export, dictionary empty",
       [](const TempDir& dir) { cut_dictionary(dir, 0); },
       {"R", "{dir}", "{dir}"},
       {},
       false,
       1,
       kUnexpected,
       nullptr},
      {"export, dictionary a bare header",
       [](const TempDir& dir) { cut_dictionary(dir, 512); },
       {"R", "{dir}", "{dir}"},
       {},
       false,
       1,
       kUnexpected,
       nullptr},
      {"export, dictionary cut short in its first block",
       [](const TempDir& dir) { cut_dictionary(dir, 512 + 300); },
       {"R", "{dir}", "{dir}"},
       {},
       false,
       1,
       kUnexpected,
       nullptr},
      {"export, word list a directory",
       [](const TempDir& dir) { make_directory_at(dir.file("PERSONAL.LEX")); },
       {"R", "{dir}", "{dir}"},
       {},
       false,
       1,
       "Can't create {lex}",
       nullptr},
      {"export, word list a FIFO",
       [](const TempDir& dir) {
         fs::remove(dir.file("PERSONAL.LEX"));
         make_fifo(dir.file("PERSONAL.LEX"));
       },
       {"R", "{dir}", "{dir}"},
       {},
       false,
       1,
       "Can't create {lex}",
       nullptr,
       kNoFifos},
      {"export, word list a device",
       [](const TempDir& dir) {
         fs::remove(dir.file("PERSONAL.LEX"));
         fs::create_symlink("/dev/full", dir.file("PERSONAL.LEX"));
       },
       {"R", "{dir}", "{dir}"},
       {},
       false,
       1,
       "Can't create {lex}",
       nullptr,
       kNoDevices},
      {"import, word list a directory",
       [](const TempDir& dir) { make_directory_at(dir.file("PERSONAL.LEX")); },
       {"W", "{dir}", "{dir}"},
       {},
       false,
       1,
       "Can't open {lex}",
       nullptr},
      {"import, word list a FIFO",
       [](const TempDir& dir) {
         fs::remove(dir.file("PERSONAL.LEX"));
         make_fifo(dir.file("PERSONAL.LEX"));
       },
       {"W", "{dir}", "{dir}"},
       {},
       false,
       1,
       "Can't open {lex}",
       nullptr,
       kNoFifos},
      {"import, dictionary a directory",
       [](const TempDir& dir) { make_directory_at(dir.file("QN.D02")); },
       {"W", "{dir}", "{dir}"},
       {},
       false,
       1,
       "Error creating personal dictionary = -2",
       nullptr},
      {"import, dictionary a FIFO",
       [](const TempDir& dir) {
         fs::remove(dir.file("QN.D02"));
         make_fifo(dir.file("QN.D02"));
       },
       {"W", "{dir}", "{dir}"},
       {},
       false,
       1,
       "Error creating personal dictionary = -2",
       nullptr,
       kNoFifos},

      {"export onto a full disk",
       nullptr,
       {"R", "{dir}", "{dir}"},
       {.file_size_limit = 8},
       false,
       1,
       "Error writing {lex}",
       nullptr,
       kNoSizeLimit},
      {"import onto a full disk",
       nullptr,
       {"W", "{dir}", "{dir}"},
       {.file_size_limit = 1000},
       false,
       1,
       "Error creating personal dictionary = -4",
       nullptr,
       kNoSizeLimit},

      {"export onto a small disk, full",
       fill_disk,
       {"R", "{dir}", "{dir}"},
       {},
       false,
       1,
       "Error writing {lex}",
       nullptr,
       nullptr,
       true,
       "viruvu: {lex}: " + kDiskFull},
      {"import onto a small disk, full",
       fill_disk,
       {"W", "{dir}", "{dir}"},
       {},
       false,
       1,
       "Error creating personal dictionary = -3",
       nullptr,
       nullptr,
       true,
       "viruvu: {dict}: " + kDiskFull},

      {"export, word list a symbolic link",
       [](const TempDir& dir) { move_behind_link(dir, "PERSONAL.LEX"); },
       {"R", "{dir}", "{dir}"},
       {},
       false,
       0,
       "There are    2 words in the dictionary.",
       becomes("elsewhere/PERSONAL.LEX", lines_of(kOldWords)),
       kNoSymbolicLinks},
      {"import, dictionary a symbolic link",
       [](const TempDir& dir) { move_behind_link(dir, "QN.D02"); },
       {"W", "{dir}", "{dir}"},
       {},
       false,
       0,
       "There are    3 words in the dictionary.",
       becomes("elsewhere/QN.D02", model_dictionary(kNewWords)),
       kNoSymbolicLinks},

      {"export, word list write-protected",
       [](const TempDir& dir) { fs::permissions(dir.file("PERSONAL.LEX"), fs::perms(0444)); },
       {"R", "{dir}", "{dir}"},
       {},
       true,
       1,
       "Can't create {lex}",
       nullptr},
      {"import, dictionary write-protected",
       [](const TempDir& dir) { fs::permissions(dir.file("QN.D02"), fs::perms(0444)); },
       {"W", "{dir}", "{dir}"},
       {},
       true,
       1,
       "Error creating personal dictionary = -2",
       nullptr},
      {"import, directory write-protected",
       [](const TempDir& dir) { fs::permissions(dir.path(), fs::perms(0555)); },
       {"W", "{dir}", "{dir}"},
       {},
       true,
       1,
       "Error creating personal dictionary = -2",
       nullptr,
       kDirectoriesTakeFiles},

      {"import, empty dictionary directory",
       nullptr,
       {"W", "", "{dir}"},
       {},
       false,
       1,
       "      lexpath =      Where PERSONAL.LEX can be found",
       nullptr},
      {"export, empty word list directory",
       nullptr,
       {"R", "{dir}", ""},
       {},
       false,
       1,
       "      lexpath =      Where PERSONAL.LEX can be found",
       nullptr},

      {"import, standard output on the full device",
       nullptr,
       {"W", "{dir}", "{dir}"},
       {.output = Launch::Output::full_device},
       false,
       1,
       "",
       becomes("QN.D02", model_dictionary(kNewWords)),
       kNoFullDevice},
      {"import, standard output a closed pipe",
       nullptr,
       {"W", "{dir}", "{dir}"},
       {.output = Launch::Output::closed_pipe},
       false,
       1,
       "",
       becomes("QN.D02", model_dictionary(kNewWords))},
  };
  return kRows;
}

// Where the file ends, and what that means.
std::string cut_at(const std::string& place) {
  return "{dict}: " + place + ": it is damaged or cut short; viruvu --salvage R recovers its words";
}

// What a failing row says on standard error, after its line on standard
// output: the system's words, or the program's own. (POSIX's; the Windows
// tests check Windows' words.)
const std::map<std::string, std::string> kReasons = {
    {"import, empty dictionary directory",
     "the option letter and the directories of both files are needed"},
    {"export, empty word list directory",
     "the option letter and the directories of both files are needed"},
    {"export, word list a symbolic link to the dictionary",
     "{dict}: one file cannot be read and replaced by the same run"},
    {"export, word list a hard link to the dictionary",
     "{dict}: one file cannot be read and replaced by the same run"},
    {"import, word list a symbolic link to the dictionary",
     "{dict}: one file cannot be read and replaced by the same run"},
    {"import, word list a hard link to the dictionary",
     "{dict}: one file cannot be read and replaced by the same run"},
    {"import, the same file reached through ..",
     "{dir}/sub/..\\QN.D02: one file cannot be read and replaced by the same run"},
    {"export, dictionary a directory", "{dict}: Is a directory"},
    {"export, dictionary a FIFO", "{dict}: not a regular file"},
    {"export, dictionary a device", "{dict}: not a regular file"},
    {"export, dictionary empty", cut_at("header, offset 0: the file ends here, inside its header")},
    {"export, dictionary a bare header",
     cut_at("block 0, entry 0, offset 512: the file ends here, before its first block")},
    {"export, dictionary cut short in its first block",
     cut_at("block 0, entry 13, offset 812: the file ends here, 300 bytes into the block")},
    {"export, word list a directory", "{lex}: Is a directory"},
    {"export, word list a FIFO", "{lex}: not a regular file"},
    {"export, word list a device", "{lex}: not a regular file"},
    {"import, word list a directory", "{lex}: Is a directory"},
    {"import, word list a FIFO", "{lex}: not a regular file"},
    {"import, dictionary a directory", "{dict}: Is a directory"},
    {"import, dictionary a FIFO", "{dict}: not a regular file"},
    {"export onto a full disk", "{lex}: File too large"},
    {"import onto a full disk", "{dict}: File too large"},
    {"import, standard output on the full device", "standard output: No space left on device"},
    {"import, standard output a closed pipe", "standard output: Broken pipe"},
    {"export, word list write-protected", "{lex}: Permission denied"},
    {"import, dictionary write-protected", "{dict}: Permission denied"},
    {"import, directory write-protected", "{dict}: Permission denied"},
};

std::string substituted(std::string text, const TempDir& dir) {
  const std::pair<std::string, std::string> names[] = {
      {"{dict}", shown_path(dir.path(), "QN.D02")},
      {"{lex}", shown_path(dir.path(), "PERSONAL.LEX")},
      {"{dir}", dir.path()},
  };
  for (const auto& [name, value] : names) {
    for (auto at = text.find(name); at != std::string::npos; at = text.find(name, at)) {
      text.replace(at, name.size(), value);
      at += value.size();
    }
  }
  return text;
}

// Gives the directory and everything in it to `user`.
void give_to([[maybe_unused]] const std::string& root, [[maybe_unused]] int user) {
#ifndef _WIN32
  const auto id = static_cast<uid_t>(user);
  ASSERT_EQ(::lchown(root.c_str(), id, id), 0);
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    ASSERT_EQ(::lchown(entry.path().c_str(), id, id), 0);
  }
#endif
}

// A row shows in messages by its name.
void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

class FileSafetyTest : public ::testing::TestWithParam<Row> {};

TEST_P(FileSafetyTest, EndsAsItShould) {
  const Row& row = GetParam();
#ifdef _WIN32
  if (row.posix_only) GTEST_SKIP() << row.posix_only;
  const bool root = false;
  std::optional<SmallDiskLock> lock;
  if (row.on_small_disk) lock.emplace();
#else
  if (row.on_small_disk) GTEST_SKIP() << kSizeLimitInstead;
  const bool root = ::geteuid() == 0;
#endif
  const Prepared disk = row.on_small_disk ? prepared("small-disk") : Prepared{};
  if (row.on_small_disk && disk.path.empty()) GTEST_SKIP() << disk.why_not;
  TempDir dir(disk.path.empty() ? fs::temp_directory_path() : utf8_path(disk.path));
  write_file(dir.file("QN.D02"), model_dictionary(kOldWords));
  write_file(dir.file("PERSONAL.LEX"), lines_of(kNewWords));
  if (row.setup) row.setup(dir);
  Launch launch = row.launch;
  if (row.as_ordinary_user && root) {
    give_to(dir.path(), kOrdinaryUser);
    launch.user = kOrdinaryUser;
  }
  Snapshot expected = snapshot(dir.path());
  if (row.change) row.change(expected);

  std::vector<std::string> arguments;
  for (const auto& argument : row.arguments) arguments.push_back(substituted(argument, dir));
  const ProgramRun run = run_viruvu(arguments, "y\n", launch);
  fs::permissions(dir.path(), fs::perms::owner_all, fs::perm_options::add);

  EXPECT_EQ(run.status, row.status) << run.out;
  if (!row.last_line.empty()) {
    EXPECT_EQ(last_line_of(run.out), substituted(row.last_line, dir));
  }
  if (!row.error.empty()) {
    EXPECT_EQ(run.err, substituted(row.error, dir) + "\n");
  }
#ifndef _WIN32
  const auto reason = kReasons.find(row.name);
  EXPECT_EQ(run.err, reason == kReasons.end()
                         ? ""
                         : "viruvu: " + as_system_path(substituted(reason->second, dir)) + "\n");
#endif
  EXPECT_EQ(snapshot(dir.path()), expected);
  // Read-only files are left for the directory's removal.
  for (const auto& entry : fs::recursive_directory_iterator(dir.path())) {
    if (!fs::is_symlink(entry.symlink_status())) {
      fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add);
    }
  }
}

std::string test_name(const ::testing::TestParamInfo<Row>& info) {
  std::string name;
  for (const char c : info.param.name) {
    if (std::isalnum(static_cast<unsigned char>(c))) name += c;
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Situations, FileSafetyTest, ::testing::ValuesIn(rows()), test_name);

#ifdef _WIN32
constexpr const char* kNoModes = "Windows files have no POSIX owner, group or mode";
#else
struct stat status_of(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
  return status;
}
#endif

// Who owns the file the run replaces, and its mode; or no file at all.
struct ModeCase {
  std::string option;
  bool old_file;
  int owner;  // -1: the user running the test
  unsigned mode;
  unsigned umask;
  unsigned expected;
};

void PrintTo(const ModeCase& c, std::ostream* out) {
  *out << c.option << (c.old_file ? " over a file of mode " : " of a new file, umask ") << std::oct
       << (c.old_file ? c.mode : c.umask);
}

class ModeTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ModeTest, AReplacedFileKeepsOwnerGroupAndModeAndANewOneGetsTheDefault) {
#ifdef _WIN32
  GTEST_SKIP() << kNoModes;
#else
  const ModeCase& c = GetParam();
  if (c.owner >= 0 && ::geteuid() != 0) {
    GTEST_SKIP() << "only the superuser can give a file to another owner";
  }
  const std::string name = c.option == "W" ? "QN.D02" : "PERSONAL.LEX";
  TempDir dir;
  write_file(dir.file("QN.D02"), model_dictionary(kOldWords));
  write_file(dir.file("PERSONAL.LEX"), lines_of(kNewWords));
  const std::string path = dir.file(name);
  if (!c.old_file) fs::remove(path);
  if (c.owner >= 0) {
    ASSERT_EQ(::chown(path.c_str(), static_cast<uid_t>(c.owner), static_cast<gid_t>(c.owner + 1)),
              0);
  }
  if (c.old_file) {
    ASSERT_EQ(::chmod(path.c_str(), static_cast<mode_t>(c.mode)), 0);
  }
  const struct stat before = status_of(c.old_file ? path : dir.path());

  const mode_t old_mask = ::umask(static_cast<mode_t>(c.umask));
  const ProgramRun run = run_viruvu({c.option, dir.path(), dir.path()}, "y\n");
  ::umask(old_mask);
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  const struct stat after = status_of(path);
  EXPECT_EQ(after.st_mode & 07777, c.expected);
  if (c.old_file) {
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
  }
#endif
}

INSTANTIATE_TEST_SUITE_P(Files, ModeTest,
                         ::testing::Values(ModeCase{"W", true, -1, 0640, 022, 0640},
                                           ModeCase{"R", true, -1, 0604, 077, 0604},
                                           ModeCase{"W", true, kOtherOwner, 0640, 022, 0640},
                                           ModeCase{"R", true, kOtherOwner, 02660, 022, 02660},
                                           ModeCase{"R", false, -1, 0, 026, 0640},
                                           ModeCase{"W", false, -1, 0, 027, 0640}),
                         [](const auto& info) {
                           const ModeCase& c = info.param;
                           return c.option + (c.old_file ? "_old_" : "_new_") +
                                  (c.owner >= 0 ? "other_" : "own_") + std::to_string(info.index);
                         });

// A run that makes two new files, a list and its report, gives both the
// default mode: the user's umask holds for the second as for the first.
TEST(FileSafety, EachNewFileOfARunGetsTheDefaultMode) {
#ifdef _WIN32
  GTEST_SKIP() << kNoModes;
#else
  TempDir dir;
  write_file(dir.file("QN.D02"), model_dictionary(kOldWords));
  const mode_t old_mask = ::umask(026);
  const ProgramRun run =
      run_viruvu({"--report=" + dir.file("report.json"), "-y", "R", dir.path(), dir.path()});
  ::umask(old_mask);
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(status_of(dir.file("PERSONAL.LEX")).st_mode & 07777, 0640u);
  EXPECT_EQ(status_of(dir.file("report.json")).st_mode & 07777, 0640u);
#endif
}

// On Windows a file another program holds open cannot be replaced; the old
// one stays and the run reports its write error.
TEST(FileSafety, ADictionaryHeldOpenElsewhereIsNotReplaced) {
#ifndef _WIN32
  GTEST_SKIP() << "POSIX replaces a file that others hold open; they keep the old one";
#else
  TempDir dir;
  const std::string old = model_dictionary(kOldWords);
  write_file(dir.file("QN.D02"), old);
  write_file(dir.file("PERSONAL.LEX"), lines_of(kNewWords));
  const std::wstring dictionary = fs::path(dir.file("QN.D02")).wstring();
  const HANDLE holder = ::CreateFileW(dictionary.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  const ProgramRun run = run_viruvu({"W", dir.path(), dir.path()}, "y\n");
  ::CloseHandle(holder);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(last_line_of(run.out), "Error writing " + shown_path(dir.path(), "QN.D02"));
  EXPECT_EQ(read_file(dir.file("QN.D02")), old);
  EXPECT_EQ(dir.file_names(), (std::set<std::string>{"QN.D02", "PERSONAL.LEX"}));
#endif
}

}  // namespace
}  // namespace viruvu::testing
