// What viruvu.exe tells Windows about itself: its manifest and the version
// information that Explorer's Properties show.

#include <windows.h>

#include <algorithm>

#include "platform/windows_text.h"
#include "tests/e2e_fixture.h"

namespace viruvu::testing {
namespace {

const std::wstring kBinary = platform::widen(VIRUVU_BINARY);

// The program's manifest, as it is linked in.
std::string manifest() {
  const HMODULE module = ::LoadLibraryExW(kBinary.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (module == nullptr) return "(not loaded)";
  std::string text = "(none)";
  if (const HRSRC found = ::FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24))) {
    const auto* bytes = static_cast<const char*>(::LockResource(::LoadResource(module, found)));
    text.assign(bytes, ::SizeofResource(module, found));
  }
  ::FreeLibrary(module);
  return text;
}

class VersionInformation {
 public:
  VersionInformation() {
    DWORD ignored = 0;
    data_.resize(::GetFileVersionInfoSizeW(kBinary.c_str(), &ignored));
    if (data_.empty() || !::GetFileVersionInfoW(kBinary.c_str(), 0,
                                                static_cast<DWORD>(data_.size()), data_.data())) {
      data_.clear();
    }
  }

  // A value of the U.S. English, Unicode block.
  std::string value(const std::string& name) {
    void* text = nullptr;
    UINT length = 0;
    const std::wstring key = L"\\StringFileInfo\\040904B0\\" + platform::widen(name);
    if (data_.empty() || !::VerQueryValueW(data_.data(), key.c_str(), &text, &length)) {
      return "(missing)";
    }
    return platform::narrow(std::wstring(static_cast<const wchar_t*>(text), length - 1));
  }

  // FILEVERSION's four numbers, as "1.1.0.0".
  std::string file_version() {
    void* fixed = nullptr;
    UINT length = 0;
    if (data_.empty() || !::VerQueryValueW(data_.data(), L"\\", &fixed, &length)) {
      return "(missing)";
    }
    const auto* info = static_cast<const VS_FIXEDFILEINFO*>(fixed);
    return std::to_string(HIWORD(info->dwFileVersionMS)) + "." +
           std::to_string(LOWORD(info->dwFileVersionMS)) + "." +
           std::to_string(HIWORD(info->dwFileVersionLS)) + "." +
           std::to_string(LOWORD(info->dwFileVersionLS));
  }

 private:
  std::vector<char> data_;
};

TEST(WindowsResources, TheManifestAsksForLongPathsAndTheUsersOwnRights) {
  const std::string text = manifest();
  EXPECT_NE(text.find("<longPathAware xmlns=\"http://schemas.microsoft.com/SMI/2016/"
                      "WindowsSettings\">true</longPathAware>"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>"),
            std::string::npos)
      << text;
  // Windows 10 and 11.
  EXPECT_NE(text.find("<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>"),
            std::string::npos)
      << text;
}

TEST(WindowsResources, TheVersionInformationNamesTheProgramAndItsVersion) {
  VersionInformation version;
  EXPECT_EQ(version.value("ProductName"), "viruvu");
  EXPECT_EQ(version.value("InternalName"), "viruvu");
  EXPECT_EQ(version.value("OriginalFilename"), "viruvu.exe");
  EXPECT_EQ(version.value("FileDescription"), "Personal dictionary converter");
  EXPECT_EQ(version.value("CompanyName"), "the viruvu developers");
  EXPECT_EQ(version.value("LegalCopyright"), "Copyright (c) 2026 the viruvu developers");
  EXPECT_EQ(version.value("FileVersion"), VIRUVU_VERSION);
  EXPECT_EQ(version.value("ProductVersion"), VIRUVU_VERSION);
  std::string numbers = VIRUVU_VERSION;  // the project's version, padded to four numbers
  while (std::count(numbers.begin(), numbers.end(), '.') < 3) numbers += ".0";
  EXPECT_EQ(version.file_version(), numbers);
}

}  // namespace
}  // namespace viruvu::testing
