// Paths on Windows past MAX_PATH: both runs work in a directory whose path
// is 300 characters long, temporary files included. (Wine does not enforce
// the limit itself; the unit tests of long_path_form show the form such a
// path is given on Windows.)

#include <windows.h>

#include "platform/windows_text.h"
#include "tests/e2e_fixture.h"

namespace viruvu::testing {
namespace {

// `path` in the form that passes MAX_PATH, made here by hand.
std::string unlimited(const std::string& path) { return "\\\\?\\" + path; }

TEST(WindowsPaths, BothRunsWorkInADirectoryOf300Characters) {
  TempDir dir;
  std::string deep = dir.path();
  while (deep.size() < 300) {
    deep += "\\" + std::string(40, 'd');
    ASSERT_TRUE(::CreateDirectoryW(platform::widen(unlimited(deep)).c_str(), nullptr)) << deep;
  }
  write_file(unlimited(deep + "\\PERSONAL.LEX"), "pear\r\napple\r\n");

  const ProgramRun imported = run_viruvu({"W", deep, deep}, "y\n");
  EXPECT_EQ(imported.status, 0) << imported.out << imported.err;
  EXPECT_EQ(last_line_of(imported.out), "There are    2 words in the dictionary.");
  EXPECT_EQ(read_file(unlimited(deep + "\\QN.D02")), model_dictionary({"pear", "apple"}));

  const ProgramRun exported = run_viruvu({"R", deep, deep}, "y\n");
  EXPECT_EQ(exported.status, 0) << exported.out << exported.err;
  EXPECT_EQ(read_file(unlimited(deep + "\\PERSONAL.LEX")), "apple\r\npear\r\n");

  WIN32_FIND_DATAW entry;
  std::set<std::string> names;
  const HANDLE listing = ::FindFirstFileW(platform::widen(unlimited(deep + "\\*")).c_str(), &entry);
  ASSERT_NE(listing, INVALID_HANDLE_VALUE);
  do {
    names.insert(platform::narrow(entry.cFileName));
  } while (::FindNextFileW(listing, &entry));
  ::FindClose(listing);
  EXPECT_EQ(names, (std::set<std::string>{".", "..", "QN.D02", "PERSONAL.LEX"}));
}

}  // namespace
}  // namespace viruvu::testing
