#pragma once

#include <string>
#include <vector>

#include "platform/environment.h"

namespace viruvu::testing {

// A made-up user's folders, with a list at the default place of every
// program --find knows: HOME is `home` under the folder (its configuration
// folder .config, as without XDG_CONFIG_HOME), APPDATA `AppData/Roaming`
// and LOCALAPPDATA `AppData/Local`. Each list holds the word "Quendra" and
// a word of its own, in its program's format.
struct MadeUpList {
  std::string path;  // under the folder, parts between slashes
  std::string program;
  std::string profile;
  std::string format;  // its --format name
  std::string language;
  platform::HomeLayout layout;
  std::string own_word;
  std::string bytes;
};

const std::vector<MadeUpList>& made_up_lists();

// Makes every list of made_up_lists() under `folder`.
void make_up_home(const std::string& folder);

}  // namespace viruvu::testing
