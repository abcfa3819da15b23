#include "driver/found_lists.h"

#include <algorithm>
#include <filesystem>

#include "platform/ascii.h"
#include "platform/dos_path.h"
#include "platform/temporary_name.h"

namespace viruvu::driver {
namespace {

using platform::HomeLayout;
using platform::join_path;

// The value of the variable `name`, when it names an absolute path as the
// host writes paths; a relative one would name a folder of this run's,
// not the user's.
std::optional<std::string> absolute_variable(const platform::Environment& environment,
                                             std::string_view name) {
  auto value = environment.variable(name);
  if (value && !std::filesystem::path(*value).is_absolute()) return std::nullopt;
  return value;
}

// The folder a place's root is, from the environment.
std::optional<std::string> root_folder(Root root, const platform::Environment& environment) {
  switch (root) {
    case Root::home:
      return absolute_variable(environment, "HOME");
    case Root::configuration:
      if (auto configuration = absolute_variable(environment, "XDG_CONFIG_HOME")) {
        return configuration;
      }
      if (auto home = absolute_variable(environment, "HOME")) {
        return join_path(*home, ".config");
      }
      return std::nullopt;
    case Root::app_data:
      return absolute_variable(environment, "APPDATA");
    case Root::local_app_data:
      return absolute_variable(environment, "LOCALAPPDATA");
  }
  return std::nullopt;
}

// The part of `name` that the "*" of `pattern` stands for, when `name`
// matches it (in any case where `any_case`); without a "*", the whole name
// must match. None when it does not match.
std::optional<std::string> star_of(std::string_view name, std::string_view pattern, bool any_case) {
  const auto same = [&](std::string_view a, std::string_view b) {
    return any_case ? platform::same_in_any_case(a, b) : a == b;
  };
  const std::size_t star = pattern.find('*');
  if (star == std::string_view::npos) {
    return same(name, pattern) ? std::optional<std::string>("") : std::nullopt;
  }
  const std::string_view before = pattern.substr(0, star);
  const std::string_view after = pattern.substr(star + 1);
  if (name.size() <= before.size() + after.size()) return std::nullopt;
  if (!same(name.substr(0, before.size()), before) ||
      !same(name.substr(name.size() - after.size()), after)) {
    return std::nullopt;
  }
  return std::string(name.substr(before.size(), name.size() - before.size() - after.size()));
}

// The names in `folder`, sorted, but for those that no path in the
// program's form can name (a backslash or slash in a name).
std::vector<std::string> sorted_names(platform::FileSystem& file_system,
                                      const std::string& folder) {
  std::vector<std::string> names = file_system.names_in(folder);
  std::erase_if(names, [](const std::string& name) {
    return name.find_first_of("\\/") != std::string::npos;
  });
  std::sort(names.begin(), names.end());
  return names;
}

std::string before_dot(std::string_view text) {
  return std::string(text.substr(0, text.find('.')));
}

// A profile's folder and its name.
struct Profile {
  std::string folder;
  std::string name;
};

std::vector<Profile> profiles_of(const Place& place, const std::string& folder,
                                 platform::FileSystem& file_system) {
  if (place.profiles == Profiles::none) return {{folder, ""}};
  std::vector<Profile> profiles;
  for (const auto& name : sorted_names(file_system, folder)) {
    profiles.push_back({join_path(folder, name), name});
  }
  return profiles;
}

// How the lines name a profile: Mozilla's without the salt before its
// first dot; a folder that names the language is no profile.
std::string shown_profile(Profiles profiles, const std::string& name) {
  switch (profiles) {
    case Profiles::named:
      return name;
    case Profiles::salted: {
      const std::size_t dot = name.find('.');
      return dot == std::string::npos ? name : name.substr(dot + 1);
    }
    case Profiles::none:
    case Profiles::languages:
      break;
  }
  return {};
}

// What a search found so far: the lists, and the files they are.
struct Finding {
  std::vector<FoundList> lists;
  std::vector<platform::FileIdentity> files;
};

void find_at(const Place& place, platform::FileSystem& file_system,
             const platform::Environment& environment, Finding& finding) {
  const auto root = root_folder(place.root, environment);
  if (!root) return;
  const std::string folder = place.folder.empty() ? *root : join_path(*root, place.folder);
  const bool any_case = place.layout != HomeLayout::linux_desktop;
  for (const Profile& profile : profiles_of(place, folder, file_system)) {
    for (const auto& name : sorted_names(file_system, profile.folder)) {
      const auto star = star_of(name, place.file, any_case);
      if (!star || platform::is_temporary_name(name)) continue;
      const std::string path = join_path(profile.folder, name);
      const auto identity = file_system.identify(path);
      if (!identity ||
          std::find(finding.files.begin(), finding.files.end(), *identity) != finding.files.end()) {
        continue;
      }
      finding.files.push_back(*identity);
      finding.lists.push_back({
          .place = &place,
          .profile = shown_profile(place.profiles, profile.name),
          .path = path,
          .format = place.format,
          .language = place.language == LanguageIn::file_name ? before_dot(*star)
                      : place.profiles == Profiles::languages ? profile.name
                                                              : std::string(),
          .in_use = in_use_sign(place, *root, folder, profile.folder, file_system, environment),
      });
    }
  }
}

}  // namespace

std::vector<FoundList> find_lists(platform::FileSystem& file_system,
                                  const platform::Environment& environment) {
  const std::vector<HomeLayout> layouts = environment.home_layouts();
  Finding finding;
  for (const Place& place : known_places()) {
    if (std::find(layouts.begin(), layouts.end(), place.layout) == layouts.end()) continue;
    find_at(place, file_system, environment, finding);
  }
  return std::move(finding.lists);
}

}  // namespace viruvu::driver
