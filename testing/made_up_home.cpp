#include "testing/made_up_home.h"

#include <filesystem>

#include "testing/temp_dir.h"

namespace viruvu::testing {

using namespace std::string_literals;
using platform::HomeLayout;

namespace {

// UTF-16LE with its byte-order mark, for ASCII `text`.
std::string utf16_with_mark(std::string_view text) {
  std::string bytes = "\xFF\xFE";
  for (const char c : text) bytes += {c, '\0'};
  return bytes;
}

}  // namespace

const std::vector<MadeUpList>& made_up_lists() {
  // Chrome's lists end with the MD5 digest of the bytes before their
  // checksum line, as `md5sum` gives it.
  static const std::vector<MadeUpList> kLists = {
      {"home/.hunspell_fr_FR", "hunspell", "", "hunspell", "fr_FR", HomeLayout::linux_desktop,
       "quenaa", "Quendra\nquenaa\n"s},
      {"home/.aspell.fr.pws", "aspell", "", "aspell", "fr", HomeLayout::linux_desktop, "quenab",
       "personal_ws-1.1 fr 2 utf-8\nQuendra\nquenab\n"s},
      {"home/.config/enchant/fr_FR.dic", "Enchant", "", "enchant", "fr_FR",
       HomeLayout::linux_desktop, "quenac", "Quendra\nquenac\n"s},
      {"home/.config/libreoffice/4/user/wordbook/standard.dic", "LibreOffice", "", "libreoffice",
       "", HomeLayout::linux_desktop, "quenad",
       "OOoUserDict1\nlang: <none>\ntype: positive\n---\nQuendra\nquenad\n"s},
      {"home/.mozilla/firefox/ab12.default-release/persdict.dat", "Firefox", "default-release",
       "firefox", "", HomeLayout::linux_desktop, "quenae", "Quendra\nquenae\n"s},
      {"home/.config/mozilla/firefox/cd34.default/persdict.dat", "Firefox", "default", "firefox",
       "", HomeLayout::linux_desktop, "quenaf", "Quendra\nquenaf\n"s},
      {"home/snap/firefox/common/.mozilla/firefox/ef56.snap/persdict.dat", "Firefox", "snap",
       "firefox", "", HomeLayout::linux_desktop, "quenag", "Quendra\nquenag\n"s},
      {"home/.var/app/org.mozilla.firefox/.mozilla/firefox/gh78.flatpak/persdict.dat", "Firefox",
       "flatpak", "firefox", "", HomeLayout::linux_desktop, "quenah", "Quendra\nquenah\n"s},
      {"home/.thunderbird/ij90.default/persdict.dat", "Thunderbird", "default", "firefox", "",
       HomeLayout::linux_desktop, "quenai", "Quendra\nquenai\n"s},
      {"home/snap/thunderbird/common/.thunderbird/kl12.snap/persdict.dat", "Thunderbird", "snap",
       "firefox", "", HomeLayout::linux_desktop, "quenaj", "Quendra\nquenaj\n"s},
      {"home/.var/app/org.mozilla.Thunderbird/.thunderbird/mn34.flatpak/persdict.dat",
       "Thunderbird", "flatpak", "firefox", "", HomeLayout::linux_desktop, "quenak",
       "Quendra\nquenak\n"s},
      {"home/.config/google-chrome/Default/Custom Dictionary.txt", "Chrome", "Default", "chrome",
       "", HomeLayout::linux_desktop, "quenal",
       "Quendra\nquenal\nchecksum_v1 = cf04ac9bb8627dec9f4c16aad887e168"s},
      {"home/.config/chromium/Profile 1/Custom Dictionary.txt", "Chromium", "Profile 1", "chrome",
       "", HomeLayout::linux_desktop, "quenam",
       "Quendra\nquenam\nchecksum_v1 = 5e45e872fb0d28b390c4415f8953f393"s},
      {"home/.config/microsoft-edge/Default/Custom Dictionary.txt", "Edge", "Default", "chrome", "",
       HomeLayout::linux_desktop, "quenan",
       "Quendra\nquenan\nchecksum_v1 = 595e843119daa32c41f14b17d9d74d73"s},
      {"home/.config/BraveSoftware/Brave-Browser/Default/Custom Dictionary.txt", "Brave", "Default",
       "chrome", "", HomeLayout::linux_desktop, "quenao",
       "Quendra\nquenao\nchecksum_v1 = 50c63c39fe2b70907898b0647cd37fbb"s},
      {"home/.vim/spell/en.utf-8.add", "Vim", "", "vim", "en", HomeLayout::linux_desktop, "quenap",
       "Quendra\nquenap\n"s},
      {"home/.config/nvim/spell/fr.utf-8.add", "Neovim", "", "vim", "fr", HomeLayout::linux_desktop,
       "quenaq", "Quendra\nquenaq\n"s},
      {"AppData/Roaming/Microsoft/UProof/CUSTOM.DIC", "Word", "", "word", "", HomeLayout::windows,
       "quenar", utf16_with_mark("Quendra\r\nquenar\r\n")},
      {"AppData/Roaming/Microsoft/UProof/RoamingCustom.dic", "Word", "", "word", "",
       HomeLayout::windows, "quenas", utf16_with_mark("Quendra\r\nquenas\r\n")},
      {"AppData/Roaming/Microsoft/Spelling/fr-FR/default.dic", "Windows", "", "windows", "fr-FR",
       HomeLayout::windows, "quenat", utf16_with_mark("#LID 1036\r\nQuendra\r\nquenat\r\n")},
      {"AppData/Roaming/Mozilla/Firefox/Profiles/op56.default-release/persdict.dat", "Firefox",
       "default-release", "firefox", "", HomeLayout::windows, "quenau", "Quendra\nquenau\n"s},
      {"AppData/Roaming/Thunderbird/Profiles/qr78.default/persdict.dat", "Thunderbird", "default",
       "firefox", "", HomeLayout::windows, "quenav", "Quendra\nquenav\n"s},
      {"AppData/Local/Google/Chrome/User Data/Default/Custom Dictionary.txt", "Chrome", "Default",
       "chrome", "", HomeLayout::windows, "quenaw",
       "Quendra\nquenaw\nchecksum_v1 = e3cd15eee02d795aa81b41a3a683b26f"s},
      {"AppData/Local/Chromium/User Data/Default/Custom Dictionary.txt", "Chromium", "Default",
       "chrome", "", HomeLayout::windows, "quenax",
       "Quendra\nquenax\nchecksum_v1 = 56de9e325c60b596bebef27eff6769b4"s},
      {"AppData/Local/Microsoft/Edge/User Data/Default/Custom Dictionary.txt", "Edge", "Default",
       "chrome", "", HomeLayout::windows, "quenay",
       "Quendra\nquenay\nchecksum_v1 = 3800b0a9e7a75a4994af6169be16b633"s},
      {"AppData/Local/BraveSoftware/Brave-Browser/User Data/Default/Custom Dictionary.txt", "Brave",
       "Default", "chrome", "", HomeLayout::windows, "quenaz",
       "Quendra\nquenaz\nchecksum_v1 = a1f7055a81f60064083f51a2a6ce3a9c"s},
      {"AppData/Roaming/LibreOffice/4/user/wordbook/standard.dic", "LibreOffice", "", "libreoffice",
       "", HomeLayout::windows, "quenba",
       "OOoUserDict1\nlang: <none>\ntype: positive\n---\nQuendra\nquenba\n"s},
      {"home/Library/Spelling/LocalDictionary", "macOS", "", "macos", "", HomeLayout::macos,
       "quenbb", "Quendra\nquenbb\n"s},
      {"home/Library/Application Support/Firefox/Profiles/st90.default-release/persdict.dat",
       "Firefox", "default-release", "firefox", "", HomeLayout::macos, "quenbc",
       "Quendra\nquenbc\n"s},
      {"home/Library/Thunderbird/Profiles/uv12.default/persdict.dat", "Thunderbird", "default",
       "firefox", "", HomeLayout::macos, "quenbd", "Quendra\nquenbd\n"s},
      {"home/Library/Application Support/Google/Chrome/Default/Custom Dictionary.txt", "Chrome",
       "Default", "chrome", "", HomeLayout::macos, "quenbe",
       "Quendra\nquenbe\nchecksum_v1 = b23182a5781d5f20b774e868a978af37"s},
      {"home/Library/Application Support/Chromium/Default/Custom Dictionary.txt", "Chromium",
       "Default", "chrome", "", HomeLayout::macos, "quenbf",
       "Quendra\nquenbf\nchecksum_v1 = d6b35e024ca21ae8f30e5226ab7ddcce"s},
      {"home/Library/Application Support/Microsoft Edge/Default/Custom Dictionary.txt", "Edge",
       "Default", "chrome", "", HomeLayout::macos, "quenbg",
       "Quendra\nquenbg\nchecksum_v1 = a934ccd3b3ef602d6c528faff3e605f3"s},
      {"home/Library/Application Support/BraveSoftware/Brave-Browser/Default/Custom Dictionary.txt",
       "Brave", "Default", "chrome", "", HomeLayout::macos, "quenbh",
       "Quendra\nquenbh\nchecksum_v1 = 78decfcb29dfe856903edc1bd59da0e0"s},
      {"home/Library/Application Support/LibreOffice/4/user/wordbook/standard.dic", "LibreOffice",
       "", "libreoffice", "", HomeLayout::macos, "quenbi",
       "OOoUserDict1\nlang: <none>\ntype: positive\n---\nQuendra\nquenbi\n"s},
  };
  return kLists;
}

void make_up_home(const std::string& folder) {
  for (const MadeUpList& list : made_up_lists()) {
    const std::filesystem::path path = utf8_path(folder + "/" + list.path);
    std::filesystem::create_directories(path.parent_path());
    write_file(utf8_of(path), list.bytes);
  }
}

}  // namespace viruvu::testing
