#pragma once

#include <optional>
#include <string>
#include <vector>

#include "driver/in_use.h"
#include "driver/places.h"
#include "platform/environment.h"
#include "platform/file_system.h"
#include "wordlist/formats.h"

namespace viruvu::driver {

// A personal list of a program, found at one of its known places.
struct FoundList {
  const Place* place = nullptr;
  std::string profile;  // the profile's name, for a program that has profiles
  std::string path;     // as the program names paths
  wordlist::Format format = wordlist::Format::lex;
  std::string language;  // as its name tells it; empty when it does not
  std::optional<InUseSign> in_use = std::nullopt;
};

// Every list at the known places (places.h) of the host's home layouts, in
// the order of the places and, at each, of the names: the places lie under
// the folders the environment names (HOME, XDG_CONFIG_HOME, APPDATA,
// LOCALAPPDATA), and one whose variable is not set, or names no absolute
// path, is passed over. A file found
// twice (through a link, or two variables that name one folder) is listed
// once; what a killed run left (its temporary files) is no list.
std::vector<FoundList> find_lists(platform::FileSystem& file_system,
                                  const platform::Environment& environment);

}  // namespace viruvu::driver
