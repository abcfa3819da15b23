#pragma once

#include <span>
#include <string_view>

#include "platform/environment.h"
#include "wordlist/format_rules.h"

namespace viruvu::driver {

// Where a place lies: under the folder an environment variable names. The
// configuration folder is XDG_CONFIG_HOME, or HOME's .config without it.
enum class Root { home, configuration, app_data, local_app_data };

// The folders a place's lists are in, one a profile: none (the lists are
// in the place's folder itself), or each folder there, named as the
// profile (Chrome's Default), as Mozilla names them (a salt, a dot and the
// profile's name: x1y2.default-release), or as the language of its list
// (Windows' Spelling\fr-FR).
enum class Profiles { none, named, salted, languages };

// Whether a list's name tells its language: the part of it that the
// place's "*" stands for, up to a first dot (.hunspell_fr_FR,
// en.utf-8.add). Otherwise only its header may.
enum class LanguageIn { nothing, file_name };

// How a program shows that it runs, and so keeps its list in memory to
// write it when it quits:
//   - mozilla: the profile holds a link `lock` whose text ends in "+PID"
//     of a live process, or a `.parentlock` (Windows: `parent.lock`) that
//     the program holds;
//   - chromium: the folder above the profiles holds a link `SingletonLock`,
//     "HOST-PID", of another machine or of a live process here, or a
//     `lockfile` that the program holds;
//   - libreoffice: its user installation, `lock_folder`, holds `.lock`.
enum class InUse { never, mozilla, chromium, libreoffice };

// One place where a program keeps its personal lists, as data: under
// `root`, in `folder` (its parts between backslashes), or in each folder
// there (`profiles`), the files named `file`, or
// matching it where it holds a "*" (any part of a name, at least one
// character).
struct Place {
  platform::HomeLayout layout;
  std::string_view program;  // as the lines name it
  wordlist::Format format;
  Root root;
  std::string_view folder;
  Profiles profiles = Profiles::none;
  std::string_view file = {};
  LanguageIn language = LanguageIn::nothing;
  InUse in_use = InUse::never;
  std::string_view lock_folder = {};  // libreoffice: under `root`
};

// Every place known, those of Linux, then Windows, then macOS.
std::span<const Place> known_places();

}  // namespace viruvu::driver
