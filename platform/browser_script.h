#pragma once

// The page's script does for the browser build what the host's libraries
// do elsewhere: it converts charsets, composes text and makes MD5 digests
// (web/host.js). Each call that makes bytes leaves them with the script,
// which hands them over here.

#include <optional>
#include <string>
#include <string_view>

namespace viruvu::platform {

// Whether the page converts `charset`, named as iconv names it
// ("UTF-16LE", "WINDOWS-1252", "CP850", "KOI8-R").
bool script_knows_charset(std::string_view charset);

// The UTF-8 text of `bytes` in `charset`, named as iconv names it
// ("UTF-16LE", "WINDOWS-1252", "CP850"); nothing when they are not valid
// in it, or the page does not know it.
std::optional<std::string> script_to_utf8(std::string_view charset, std::string_view bytes);

// `utf8` in `charset`; nothing when it is not UTF-8, has a character the
// charset lacks, or the page does not know the charset.
std::optional<std::string> script_from_utf8(std::string_view charset, std::string_view utf8);

// `utf8` composed as Unicode's Normalization Form C has it; nothing when it
// is not UTF-8.
std::optional<std::string> script_composed(std::string_view utf8);

// The `size` bytes the script's last call made; nothing when it made none
// (`size` is then negative).
std::optional<std::string> bytes_made_by_script(int size);

}  // namespace viruvu::platform
