/*
 * Holds, as constant data, where programs keep their personal word lists on Linux, Windows and
 * macOS, and hands the table out as a read-only view. Nothing here looks at a disk or an
 * environment variable: a row only says which root, folder, profile scheme and file name to try.
 * Four small builders fill in what the rows of one family share; rows that fit none are spelled
 * out as a Place. A field that a row leaves out keeps its default from Place.
 */
#include "driver/places.h"

#include <array>

namespace viruvu::driver {
namespace {

using platform::HomeLayout;
using wordlist::Format;

constexpr HomeLayout kLinux = HomeLayout::linux_desktop;
constexpr HomeLayout kWindows = HomeLayout::windows;
constexpr HomeLayout kMacos = HomeLayout::macos;

// A Mozilla program's profiles (Firefox, Thunderbird) under `folder`.
constexpr Place mozilla(HomeLayout layout, std::string_view program, Root root,
                        std::string_view folder) {
  // The file is sought one level below `folder`, in each profile, so `folder` must be the one that
  // directly holds the profiles: .mozilla\firefox on Linux, but one ending in Profiles on Windows
  // and macOS.
  return {.layout = layout,
          .program = program,
          .format = Format::firefox,
          .root = root,
          .folder = folder,
          .profiles = Profiles::salted,
          .file = "persdict.dat",
          .in_use = InUse::mozilla};
}

// A Chromium browser's profiles (Chrome, Chromium, Edge, Brave) in its user
// data folder, `folder`.
constexpr Place chromium(HomeLayout layout, std::string_view program, Root root,
                         std::string_view folder) {
  // `folder` serves twice: the folders in it are the profiles (Default, for one), and it is itself
  // the folder above them, where InUse::chromium looks for the lock. A profile's own folder given
  // here would miss both.
  return {.layout = layout,
          .program = program,
          .format = Format::chrome,
          .root = root,
          .folder = folder,
          .profiles = Profiles::named,
          .file = "Custom Dictionary.txt",
          .in_use = InUse::chromium};
}

// LibreOffice's lists in its user installation, `installation`.
constexpr Place libreoffice(HomeLayout layout, Root root, std::string_view wordbook,
                            std::string_view installation) {
  return {.layout = layout,
          .program = "LibreOffice",
          .format = Format::libreoffice,
          .root = root,
          .folder = wordbook,
          .file = "*.dic",
          .in_use = InUse::libreoffice,
          .lock_folder = installation};
}

// A list a file, its language in its name.
constexpr Place named_lists(HomeLayout layout, std::string_view program, Format format, Root root,
                            std::string_view folder, std::string_view file) {
  // The "*" in `file` both matches the files and marks the language: .hunspell_* finds
  // .hunspell_fr_FR and gives fr_FR, and *.add finds en.utf-8.add and gives en, cut at the first
  // dot. `folder` may be empty, as for hunspell and aspell; the files then lie in the root itself.
  return {.layout = layout,
          .program = program,
          .format = format,
          .root = root,
          .folder = folder,
          .file = file,
          .language = LanguageIn::file_name};
}

// The array's length is deduced, so a new row needs no count changed, but each element must be a
// Place, which is why rows without a builder name the type. Keep the rows grouped by layout, in
// the order known_places promises. A program that may keep its lists in several folders has a row
// for each, as Firefox has four on Linux.
constexpr std::array kPlaces = {
    // Linux.
    named_lists(kLinux, "hunspell", Format::hunspell, Root::home, "", ".hunspell_*"),
    named_lists(kLinux, "aspell", Format::aspell, Root::home, "", ".aspell.*.pws"),
    named_lists(kLinux, "Enchant", Format::enchant, Root::configuration, "enchant", "*.dic"),
    libreoffice(kLinux, Root::configuration, "libreoffice\\4\\user\\wordbook", "libreoffice\\4"),
    mozilla(kLinux, "Firefox", Root::home, ".mozilla\\firefox"),
    mozilla(kLinux, "Firefox", Root::configuration, "mozilla\\firefox"),
    mozilla(kLinux, "Firefox", Root::home, "snap\\firefox\\common\\.mozilla\\firefox"),
    mozilla(kLinux, "Firefox", Root::home, ".var\\app\\org.mozilla.firefox\\.mozilla\\firefox"),
    mozilla(kLinux, "Thunderbird", Root::home, ".thunderbird"),
    mozilla(kLinux, "Thunderbird", Root::home, "snap\\thunderbird\\common\\.thunderbird"),
    mozilla(kLinux, "Thunderbird", Root::home, ".var\\app\\org.mozilla.Thunderbird\\.thunderbird"),
    chromium(kLinux, "Chrome", Root::configuration, "google-chrome"),
    chromium(kLinux, "Chromium", Root::configuration, "chromium"),
    chromium(kLinux, "Edge", Root::configuration, "microsoft-edge"),
    chromium(kLinux, "Brave", Root::configuration, "BraveSoftware\\Brave-Browser"),
    named_lists(kLinux, "Vim", Format::vim, Root::home, ".vim\\spell", "*.add"),
    named_lists(kLinux, "Neovim", Format::vim, Root::configuration, "nvim\\spell", "*.add"),
    // Windows.
    Place{.layout = kWindows,
          .program = "Word",
          .format = Format::word,
          .root = Root::app_data,
          .folder = "Microsoft\\UProof",
          .file = "*.dic"},
    Place{.layout = kWindows,
          .program = "Windows",
          .format = Format::windows,
          .root = Root::app_data,
          .folder = "Microsoft\\Spelling",
          .profiles = Profiles::languages,
          .file = "default.dic"},
    mozilla(kWindows, "Firefox", Root::app_data, "Mozilla\\Firefox\\Profiles"),
    mozilla(kWindows, "Thunderbird", Root::app_data, "Thunderbird\\Profiles"),
    chromium(kWindows, "Chrome", Root::local_app_data, "Google\\Chrome\\User Data"),
    chromium(kWindows, "Chromium", Root::local_app_data, "Chromium\\User Data"),
    chromium(kWindows, "Edge", Root::local_app_data, "Microsoft\\Edge\\User Data"),
    chromium(kWindows, "Brave", Root::local_app_data, "BraveSoftware\\Brave-Browser\\User Data"),
    libreoffice(kWindows, Root::app_data, "LibreOffice\\4\\user\\wordbook", "LibreOffice\\4"),
    // macOS, in a home laid out as macOS lays it out.
    Place{.layout = kMacos,
          .program = "macOS",
          .format = Format::macos,
          .root = Root::home,
          .folder = "Library\\Spelling",
          .file = "LocalDictionary"},
    mozilla(kMacos, "Firefox", Root::home, "Library\\Application Support\\Firefox\\Profiles"),
    mozilla(kMacos, "Thunderbird", Root::home, "Library\\Thunderbird\\Profiles"),
    chromium(kMacos, "Chrome", Root::home, "Library\\Application Support\\Google\\Chrome"),
    chromium(kMacos, "Chromium", Root::home, "Library\\Application Support\\Chromium"),
    chromium(kMacos, "Edge", Root::home, "Library\\Application Support\\Microsoft Edge"),
    chromium(kMacos, "Brave", Root::home,
             "Library\\Application Support\\BraveSoftware\\Brave-Browser"),
    libreoffice(kMacos, Root::home, "Library\\Application Support\\LibreOffice\\4\\user\\wordbook",
                "Library\\Application Support\\LibreOffice\\4"),
};

}  // namespace

// The span points into kPlaces, which lives as long as the program, as do the string literals its
// rows refer to, so a caller may keep rows without copying them.
std::span<const Place> known_places() { return kPlaces; }

}  // namespace viruvu::driver
