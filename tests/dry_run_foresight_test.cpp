// A dry run learns what the run would: where the system would refuse to put
// the new file in the old one's place (a file that may only grow or may not
// change, a directory whose entries may not be removed, a file something is
// mounted on), the dry run ends with the run's status, line and reason, and
// neither leaves anything behind.

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <map>

#include "tests/e2e_fixture.h"

namespace viruvu::testing {
namespace {

// Sets (or clears) inode flags on `path`; the error when the system will
// not.
int set_flags(const std::string& path, int flags) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno;
  const int done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
  const int error = done == 0 ? 0 : errno;
  ::close(fd);
  return error;
}

// What a case does to the directory, and undoes when it ends; the reason
// it cannot be done here, when it cannot.
struct Situation {
  std::function<std::string(const std::string& dir)> make;
  std::function<void(const std::string& dir)> undo;
};

Situation flagged(const std::string& name, int flags) {
  return {[=](const std::string& dir) -> std::string {
            const int error = set_flags(dir + "/" + name, flags);
            if (error == 0) return "";
            return "inode flags cannot be set here: " + std::string(std::strerror(error)) +
                   " (they need root and a file system that has them)";
          },
          [=](const std::string& dir) { set_flags(dir + "/" + name, 0); }};
}

Situation mounted_on(const std::string& name) {
  return {
      [=](const std::string& dir) -> std::string {
        const std::string source = dir + "/../" + name + ".mounted";
        write_file(source, "");
        if (::mount(source.c_str(), (dir + "/" + name).c_str(), nullptr, MS_BIND, nullptr) == 0) {
          return "";
        }
        return "a file cannot be bind-mounted here: " + std::string(std::strerror(errno)) +
               " (it needs root)";
      },
      [=](const std::string& dir) {
        ::umount((dir + "/" + name).c_str());
        ::unlink((dir + "/../" + name + ".mounted").c_str());
      }};
}

struct Case {
  std::string name;
  std::vector<std::string> options;  // before the option letter
  Situation situation;
  std::string last_line;  // "%D" is the dictionary's path, "%L" the list's
  std::string reason;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

std::string with_paths(std::string text, const std::string& dictionary, const std::string& list) {
  for (const auto& [mark, path] : {std::pair{"%D", dictionary}, std::pair{"%L", list}}) {
    if (const auto at = text.find(mark); at != std::string::npos) text.replace(at, 2, path);
  }
  return text;
}

class DryRunForesightTest : public EndToEndTest, public ::testing::WithParamInterface<Case> {
 protected:
  // The directory of the test's files, inside one of its own so that a
  // mount's source can lie beside it.
  std::string place() const { return dir.file("place"); }
};

TEST_P(DryRunForesightTest, EndsAsTheRunWould) {
  const Case& c = GetParam();
  std::filesystem::create_directory(utf8_path(place()));
  write_file(place() + "/QN.D02", model_dictionary({"old"}));
  write_file(place() + "/PERSONAL.LEX", "listed\r\n");
  const std::map<std::string, std::string> before{
      {"QN.D02", read_file(place() + "/QN.D02")},
      {"PERSONAL.LEX", read_file(place() + "/PERSONAL.LEX")}};
  if (const std::string why_not = c.situation.make(place()); !why_not.empty()) {
    GTEST_SKIP() << why_not;
  }
  std::vector<ProgramRun> runs;
  for (const bool dry : {true, false}) {
    std::vector<std::string> arguments = c.options;
    if (dry) arguments.insert(arguments.begin(), "-n");
    arguments.insert(arguments.begin(), "-y");
    for (const auto& operand : {place(), place()}) arguments.push_back(operand);
    runs.push_back(run_viruvu(arguments));
  }
  c.situation.undo(place());
  const std::string line =
      with_paths(c.last_line, shown_path(place(), "QN.D02"), shown_path(place(), "PERSONAL.LEX"));
  const std::string reason =
      "viruvu: " +
      with_paths(c.reason, system_path(place(), "QN.D02"), system_path(place(), "PERSONAL.LEX")) +
      "\n";
  for (const ProgramRun& ran : runs) {
    EXPECT_EQ(ran.status, 1) << ran.out;
    EXPECT_EQ(last_line_of(ran.out), line);
    EXPECT_EQ(ran.err, reason);
  }
  EXPECT_EQ(read_file(place() + "/QN.D02"), before.at("QN.D02"));
  EXPECT_EQ(read_file(place() + "/PERSONAL.LEX"), before.at("PERSONAL.LEX"));
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(utf8_path(place()))) {
    names.insert(utf8_of(entry.path().filename()));
  }
  EXPECT_EQ(names, (std::set<std::string>{"QN.D02", "PERSONAL.LEX"}));
}

const Case kCases[] = {
    {"export_onto_an_append_only_list",
     {"R"},
     flagged("PERSONAL.LEX", FS_APPEND_FL),
     "Can't create %L",
     "%L: Operation not permitted"},
    {"merge_onto_an_append_only_list",
     {"-m", "R"},
     flagged("PERSONAL.LEX", FS_APPEND_FL),
     "Can't create %L",
     "%L: Operation not permitted"},
    {"export_onto_an_immutable_list",
     {"R"},
     flagged("PERSONAL.LEX", FS_IMMUTABLE_FL),
     "Can't create %L",
     "%L: Operation not permitted"},
    {"merge_into_an_append_only_dictionary",
     {"-m", "W"},
     flagged("QN.D02", FS_APPEND_FL),
     "Error creating personal dictionary = -2",
     "%D: Operation not permitted"},
    {"import_into_an_append_only_directory",
     {"W"},
     flagged(".", FS_APPEND_FL),
     "Error creating personal dictionary = -2",
     "%D: Operation not permitted"},
    {"import_onto_a_mounted_dictionary",
     {"W"},
     mounted_on("QN.D02"),
     "Error creating personal dictionary = -2",
     "%D: Device or resource busy"},
    {"export_onto_a_mounted_list",
     {"R"},
     mounted_on("PERSONAL.LEX"),
     "Can't create %L",
     "%L: Device or resource busy"},
};

INSTANTIATE_TEST_SUITE_P(Refusals, DryRunForesightTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace viruvu::testing
