// Every failure on Windows says why: the run's own line on standard
// output, then "viruvu: PATH: reason" on standard error, with the
// system's words (here Wine's, which are shorter than
// Windows' own: "Sharing violation" where Windows says "The process cannot
// access the file because it is being used by another process") or the
// file system's own where no call of the system failed. Both files stay as
// they were.

#include <windows.h>

#include <functional>
#include <map>

#include "platform/windows_text.h"
#include "tests/e2e_fixture.h"

namespace viruvu::testing {
namespace {

// Wine's words for the system's errors.
const std::string kSharingViolation = "Sharing violation";
const std::string kPathNotFound = "Path not found";
// The file system's own.
const std::string kReadOnly = "it is read-only";
const std::string kDirectory = "it is a directory";
const std::string kDevice = "it is a device, not a file";

const std::vector<std::string> kOldWords = {"old", "words"};
const std::vector<std::string> kNewWords = {"apple", "pear", "plum"};

// A file held open by another program, which lets others do no more than
// `share` allows; closed when the object goes.
class Holder {
 public:
  Holder(const std::string& path, DWORD share)
      : handle_(::CreateFileW(platform::widen(path).c_str(), GENERIC_READ, share, nullptr,
                              OPEN_EXISTING, 0, nullptr)) {
    EXPECT_NE(handle_, INVALID_HANDLE_VALUE) << path;
  }
  ~Holder() {
    if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
  }
  Holder(const Holder&) = delete;
  Holder& operator=(const Holder&) = delete;

 private:
  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

void make_read_only(const std::string& path) {
  ASSERT_TRUE(::SetFileAttributesW(platform::widen(path).c_str(), FILE_ATTRIBUTE_READONLY));
}

void make_directory_at(const std::string& path) {
  std::filesystem::remove(utf8_path(path));
  std::filesystem::create_directory(utf8_path(path));
}

struct FailureCase {
  std::string name;
  std::function<void(const TempDir&)> setup;  // after QN.D02 and PERSONAL.LEX are written
  std::vector<std::string> arguments;         // "{dir}" stands for the directory
  std::string out;                            // standard output's last line, with {dir}
  std::string err;                            // standard error, with {dir}
  // The file another program holds open during the run, if any, and what
  // it lets others do meanwhile.
  struct Held {
    std::string name;
    DWORD share = 0;
  } held = {};
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

const std::vector<FailureCase>& cases() {
  static const std::vector<FailureCase> kCases = {
      {"import, word list held open without sharing",
       nullptr,
       {"W", "{dir}", "{dir}"},
       "Can't open {dir}\\PERSONAL.LEX",
       "viruvu: {dir}\\PERSONAL.LEX: " + kSharingViolation,
       {"PERSONAL.LEX", 0}},
      {"export, word list held open without sharing",
       nullptr,
       {"R", "{dir}", "{dir}"},
       "Error writing {dir}\\PERSONAL.LEX",
       "viruvu: {dir}\\PERSONAL.LEX: " + kSharingViolation,
       {"PERSONAL.LEX", 0}},
      {"export, dictionary held open without sharing",
       nullptr,
       {"R", "{dir}", "{dir}"},
       "Can't open {dir}\\QN.D02",
       "viruvu: {dir}\\QN.D02: " + kSharingViolation,
       {"QN.D02", 0}},
      {"import, dictionary held open, shared for reading only",
       nullptr,
       {"W", "{dir}", "{dir}"},
       "Error writing {dir}\\QN.D02",
       "viruvu: {dir}\\QN.D02: " + kSharingViolation,
       {"QN.D02", FILE_SHARE_READ}},

      {"import, dictionary read-only",
       [](const TempDir& dir) { make_read_only(dir.file("QN.D02")); },
       {"W", "{dir}", "{dir}"},
       "Error creating personal dictionary = -2",
       "viruvu: {dir}\\QN.D02: " + kReadOnly},
      {"export, word list read-only",
       [](const TempDir& dir) { make_read_only(dir.file("PERSONAL.LEX")); },
       {"R", "{dir}", "{dir}"},
       "Can't create {dir}\\PERSONAL.LEX",
       "viruvu: {dir}\\PERSONAL.LEX: " + kReadOnly},

      {"export, dictionary directory missing",
       nullptr,
       {"R", "{dir}\\missing", "{dir}"},
       "Can't open {dir}\\missing\\QN.D02",
       "viruvu: {dir}\\missing\\QN.D02: " + kPathNotFound},
      {"export, word list directory missing",
       nullptr,
       {"R", "{dir}", "{dir}\\missing"},
       "Can't create {dir}\\missing\\PERSONAL.LEX",
       "viruvu: {dir}\\missing\\PERSONAL.LEX: " + kPathNotFound},
      {"import, word list directory missing",
       nullptr,
       {"W", "{dir}", "{dir}\\missing"},
       "Can't open {dir}\\missing\\PERSONAL.LEX",
       "viruvu: {dir}\\missing\\PERSONAL.LEX: " + kPathNotFound},
      {"export, dictionary missing",
       [](const TempDir& dir) { std::filesystem::remove(utf8_path(dir.file("QN.D02"))); },
       {"R", "{dir}", "{dir}"},
       "Can't open {dir}\\QN.D02",
       "viruvu: {dir}\\QN.D02: " + kNoSuchFile},

      {"export, dictionary a directory",
       [](const TempDir& dir) { make_directory_at(dir.file("QN.D02")); },
       {"R", "{dir}", "{dir}"},
       "Can't open {dir}\\QN.D02",
       "viruvu: {dir}\\QN.D02: " + kDirectory},
      {"export, word list a directory",
       [](const TempDir& dir) { make_directory_at(dir.file("PERSONAL.LEX")); },
       {"R", "{dir}", "{dir}"},
       "Can't create {dir}\\PERSONAL.LEX",
       "viruvu: {dir}\\PERSONAL.LEX: " + kDirectory},
      {"import, dictionary a directory",
       [](const TempDir& dir) { make_directory_at(dir.file("QN.D02")); },
       {"W", "{dir}", "{dir}"},
       "Error creating personal dictionary = -2",
       "viruvu: {dir}\\QN.D02: " + kDirectory},

      {"import, word list the device NUL",
       nullptr,
       {"-l", "NUL", "W", "{dir}"},
       "Can't open NUL",
       "viruvu: NUL: " + kDevice},
      {"export, word list the device CON",
       nullptr,
       {"-l", "CON", "R", "{dir}"},
       "Can't create CON",
       "viruvu: CON: " + kDevice},
      {"export, word list a device name in a directory",
       nullptr,
       {"-l", "{dir}\\NUL", "R", "{dir}"},
       "Can't create {dir}\\NUL",
       "viruvu: {dir}\\NUL: " + kDevice},
  };
  return kCases;
}

std::string with_directory(std::string text, const std::string& dir) {
  for (auto at = text.find("{dir}"); at != std::string::npos; at = text.find("{dir}", at)) {
    text.replace(at, 5, dir);
    at += dir.size();
  }
  return text;
}

// What a directory holds: each name, and a file's bytes or "directory".
std::map<std::string, std::string> contents(const TempDir& dir) {
  std::map<std::string, std::string> files;
  for (const auto& name : dir.file_names()) {
    const bool directory = std::filesystem::is_directory(utf8_path(dir.file(name)));
    files[name] = directory ? "directory" : read_file(dir.file(name));
  }
  return files;
}

class WindowsFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(WindowsFailureTest, SaysWhyOnStandardErrorAndChangesNothing) {
  const FailureCase& c = GetParam();
  TempDir dir;
  write_file(dir.file("QN.D02"), model_dictionary(kOldWords));
  write_file(dir.file("PERSONAL.LEX"), lines_of(kNewWords));
  if (c.setup) c.setup(dir);
  const auto before = contents(dir);
  std::unique_ptr<Holder> holder;
  if (!c.held.name.empty()) holder = std::make_unique<Holder>(dir.file(c.held.name), c.held.share);

  std::vector<std::string> arguments;
  for (const auto& argument : c.arguments)
    arguments.push_back(with_directory(argument, dir.path()));
  const ProgramRun run = run_viruvu(arguments, "y\n");
  holder.reset();

  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(last_line_of(run.out), with_directory(c.out, dir.path()));
  EXPECT_EQ(run.err, with_directory(c.err, dir.path()) + "\n");
  EXPECT_EQ(contents(dir), before);
  for (const auto& name : dir.file_names()) {
    ::SetFileAttributesW(platform::widen(dir.file(name)).c_str(), FILE_ATTRIBUTE_NORMAL);
  }
}

INSTANTIATE_TEST_SUITE_P(Failures, WindowsFailureTest, ::testing::ValuesIn(cases()),
                         [](const auto& info) {
                           std::string name;
                           for (const char ch : info.param.name) {
                             if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                           }
                           return name;
                         });

// A path typed in quotes that ends in a backslash keeps its closing quote,
// since a backslash before a quote makes the quote part of the argument,
// and takes in what follows it on the command line. The reason says how to
// type the path its user meant, before any question: no answer changes it.
struct TypedCase {
  std::string name;
  std::string typed;  // the command line after the program's name, with {dir}
  std::string out;    // standard output's last line, with {dir}
  std::string err;    // standard error, with {dir}
};

void PrintTo(const TypedCase& c, std::ostream* out) { *out << c.name; }

const std::string kTypeItWithout =
    "a backslash just before a closing quote keeps the quote, and what follows, in the path: "
    "type \"{dir}\\My Docs\", without that backslash";

class TypedCommandLineTest : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedCommandLineTest, AQuotedPathEndingInABackslashIsNamedWithHowToTypeIt) {
  const TypedCase& c = GetParam();
  TempDir dir;
  write_file(dir.file("QN.D02"), model_dictionary(kOldWords));
  write_file(dir.file("PERSONAL.LEX"), lines_of(kNewWords));
  const auto before = contents(dir);

  const ProgramRun run = run_viruvu({}, "y\n", {.typed = with_directory(c.typed, dir.path())});

  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out.find("Is this what you want? "), std::string::npos) << run.out;
  EXPECT_EQ(last_line_of(run.out), with_directory(c.out, dir.path()));
  EXPECT_EQ(run.err, with_directory(c.err, dir.path()) + "\n");
  EXPECT_EQ(contents(dir), before);
}

INSTANTIATE_TEST_SUITE_P(
    Typed, TypedCommandLineTest,
    ::testing::Values(
        TypedCase{
            "ImportTheListsDirectoryLast", R"(-y W "{dir}" "{dir}\My Docs\")",
            R"(Can't open {dir}\My Docs"\PERSONAL.LEX)",
            R"(viruvu: {dir}\My Docs"\PERSONAL.LEX: no name holds a quote; )" + kTypeItWithout},
        TypedCase{
            "ExportTheListsDirectoryLast", R"(-y R "{dir}" "{dir}\My Docs\")",
            R"(Can't create {dir}\My Docs"\PERSONAL.LEX)",
            R"(viruvu: {dir}\My Docs"\PERSONAL.LEX: no name holds a quote; )" + kTypeItWithout},
        TypedCase{"CheckTheDictionarysDirectory", R"(C "{dir}\My Docs\")",
                  R"(Can't open {dir}\My Docs"\QN.D02)",
                  R"(viruvu: {dir}\My Docs"\QN.D02: no name holds a quote; )" + kTypeItWithout},
        // The list's directory, in quotes of its own, is taken in up to its
        // first space.
        TypedCase{
            "ExportBothSoTheDictionarysTakesInHalfTheLists",
            R"(-y R "{dir}\My Docs\" "{dir}\My Docs\")",
            R"(Can't open {dir}\My Docs" {dir}\My\QN.D02)",
            R"(viruvu: {dir}\My Docs" {dir}\My\QN.D02: no name holds a quote; )" + kTypeItWithout},
        // The list's directory is taken in whole: too few arguments are left.
        TypedCase{"ExportTheDictionarysDirectoryFirst", R"(-y R "{dir}\My Docs\" "{dir}")",
                  "      lexpath =      Where PERSONAL.LEX can be found",
                  "viruvu: the option letter and the directories of both files are needed; " +
                      kTypeItWithout}),
    [](const auto& info) { return info.param.name; });

TEST(TypedCommandLine, TheSamePathTypedWithoutTheBackslashWorks) {
  TempDir dir;
  const std::string documents = dir.file("My Docs");
  std::filesystem::create_directory(utf8_path(documents));
  write_file(documents + "\\PERSONAL.LEX", lines_of(kNewWords));

  const ProgramRun run = run_viruvu(
      {}, "", {.typed = with_directory(R"(-y W "{dir}\My Docs" "{dir}\My Docs")", dir.path())});

  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(last_line_of(run.out), "There are    3 words in the dictionary.");
  EXPECT_EQ(read_file(documents + "\\QN.D02"), model_dictionary(kNewWords));
}

}  // namespace
}  // namespace viruvu::testing
