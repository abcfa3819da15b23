// Long paths on Windows: which paths get the \\?\ prefix, and in what form.

#include "platform/windows_long_path.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <cctype>

#include "platform/windows_text.h"

namespace viruvu::platform {
namespace {

const std::wstring k150a(150, L'a');
const std::wstring k150b(150, L'b');
const std::wstring k300(300, L'c');

struct LongPathCase {
  const char* name;
  std::wstring path;
  std::wstring form;
};

void PrintTo(const LongPathCase& c, std::ostream* out) { *out << c.name; }

class LongPathFormTest : public ::testing::TestWithParam<LongPathCase> {};

TEST_P(LongPathFormTest, IsAsWindowsTakesItAtAnyLength) {
  EXPECT_EQ(narrow(long_path_form(GetParam().path)), narrow(GetParam().form));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, LongPathFormTest,
    ::testing::Values(
        LongPathCase{"short", L"C:\\WP\\QN.D02", L"C:\\WP\\QN.D02"},
        LongPathCase{"short with slashes and dots, as given", L"C:/WP/./x/../QN.D02",
                     L"C:/WP/./x/../QN.D02"},
        // 259 characters and the NUL fill MAX_PATH; one more does not fit.
        LongPathCase{"259 characters", L"C:\\" + std::wstring(256, L'd'),
                     L"C:\\" + std::wstring(256, L'd')},
        LongPathCase{"260 characters", L"C:\\" + std::wstring(257, L'd'),
                     L"\\\\?\\C:\\" + std::wstring(257, L'd')},
        LongPathCase{"long on a drive", L"C:\\" + k300, L"\\\\?\\C:\\" + k300},
        LongPathCase{"long with forward slashes", L"C:/" + k150a + L"/" + k150b + L"/QN.D02",
                     L"\\\\?\\C:\\" + k150a + L"\\" + k150b + L"\\QN.D02"},
        LongPathCase{"long with . and ..", L"C:\\" + k150a + L"\\.\\x\\..\\" + k150b,
                     L"\\\\?\\C:\\" + k150a + L"\\" + k150b},
        LongPathCase{"long on a share", L"\\\\server\\share\\" + k300,
                     L"\\\\?\\UNC\\server\\share\\" + k300},
        LongPathCase{"long on a share, with slashes", L"//server/share/" + k300,
                     L"\\\\?\\UNC\\server\\share\\" + k300},
        LongPathCase{"long already in \\\\?\\ form", L"\\\\?\\C:\\" + k300, L"\\\\?\\C:\\" + k300},
        LongPathCase{"short already in \\\\?\\ form", L"\\\\?\\C:\\WP", L"\\\\?\\C:\\WP"},
        LongPathCase{"a device", L"NUL", L"NUL"}),
    [](const auto& info) {
      std::string name;
      for (const char* c = info.param.name; *c != '\0'; ++c) {
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
      }
      return name;
    });

TEST(LongPathForm, ARelativePathIsCompletedFromTheCurrentDirectory) {
  std::array<wchar_t, MAX_PATH> previous{};
  ::GetCurrentDirectoryW(MAX_PATH, previous.data());
  ASSERT_TRUE(::SetCurrentDirectoryW(L"C:\\windows"));
  const std::wstring form = long_path_form(k300 + L"\\QN.D02");
  const std::wstring drive_relative = long_path_form(L"C:" + k300);
  ::SetCurrentDirectoryW(previous.data());
  EXPECT_EQ(narrow(form), narrow(L"\\\\?\\C:\\windows\\" + k300 + L"\\QN.D02"));
  EXPECT_EQ(narrow(drive_relative), narrow(L"\\\\?\\C:\\windows\\" + k300));
}

}  // namespace
}  // namespace viruvu::platform
