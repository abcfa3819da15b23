#include "wordlist/format_guess.h"

#include <algorithm>
#include <tuple>

#include "platform/ascii.h"
#include "platform/text_converter.h"
#include "wordlist/byte_source.h"
#include "wordlist/line_reader.h"

namespace viruvu::wordlist {
namespace {

using platform::Charset;
using Why = FormatGuess::Why;

// Chrome's lists are small; a list longer than this is not looked through
// for its last line.
constexpr std::uint64_t kLongestLookedThrough = 16 << 20;

std::string_view first_line_of(std::string_view start) {
  return start.substr(0, std::min(start.find_first_of("\r\n"), start.size()));
}

// The last line of the file, when it is not too long to look through; a
// line end after it, as an editor adds, does not begin another. `failed`
// when the file could not be read to its end.
std::optional<std::string> last_line_of(platform::File& file, bool& failed) {
  FileBytes bytes(file);
  std::string line;
  std::string ended;
  for (std::uint64_t read = 0;; ++read) {
    if (read > kLongestLookedThrough) return std::nullopt;
    const int byte = bytes.next_byte();
    if (byte < 0) break;
    if (byte == '\n') {
      ended = std::move(line);
      line.clear();
    } else if (line.size() < 64) {
      line += static_cast<char>(byte);
    }
  }
  failed = bytes.failed();
  if (failed) return std::nullopt;
  return line.empty() ? ended : line;
}

// The units of a list that begins with a UTF-16 byte-order mark.
std::optional<platform::CodeUnits> utf16_units(std::string_view start) {
  if (start.starts_with("\xFF\xFE")) return platform::CodeUnits::utf16_le;
  if (start.starts_with("\xFE\xFF")) return platform::CodeUnits::utf16_be;
  return std::nullopt;
}

// The first line of a UTF-16 list, past its mark, as UTF-8; empty when it
// is no UTF-16 text. `failed` when the file could not be read.
std::string first_utf16_line(platform::File& file, platform::CodeUnits units, bool& failed) {
  FileBytes bytes(file, 2);
  LineReader lines(bytes, units);
  const auto line = lines.next();
  failed = bytes.failed();
  const auto converter = platform::open_converter(
      units == platform::CodeUnits::utf16_le ? Charset::utf16_le() : Charset::utf16_be());
  if (!line || !converter) return {};
  return converter->to_utf8(line->bytes).value_or("");
}

// The format whose rules the file's start or end shows: a header it opens
// with (after a UTF-16 mark, of a format that reads UTF-16), a UTF-16 mark
// it reads, a line it closes with.
std::optional<FormatGuess> by_contents(platform::File& file) {
  FileBytes bytes(file);
  const std::string_view start = bytes.peek(512);
  if (bytes.failed()) return FormatGuess{.unreadable = true};
  const auto utf16 = utf16_units(start);
  bool failed = false;
  const std::string line =
      utf16 ? first_utf16_line(file, *utf16, failed) : std::string(first_line_of(start));
  if (failed) return FormatGuess{.unreadable = true};
  for (const FormatRules& rules : formats()) {
    if (utf16 && !rules.utf16_mark) continue;
    if (rules.header.in(line)) {
      return FormatGuess{.format = rules.format,
                         .language = text_format(rules.format, {})->language_in(line).value_or(""),
                         .why = Why::first_line,
                         .evidence = line.substr(0, 64)};
    }
  }
  std::optional<std::string> last;
  for (const FormatRules& rules : formats()) {
    if (utf16 && rules.utf16_mark) return FormatGuess{.format = rules.format, .why = Why::mark};
    if (rules.checksum_line.empty()) continue;
    if (!last) last = last_line_of(file, failed).value_or("");
    if (failed) return FormatGuess{.unreadable = true};
    if (last->starts_with(rules.checksum_line)) {
      return FormatGuess{.format = rules.format, .why = Why::checksum};
    }
  }
  return std::nullopt;
}

// A path's last names: the file's, its folder's and the folder's above.
struct Names {
  std::string_view file, folder, above;
};

// The part of `path` before its last slash, and the name after it.
std::pair<std::string_view, std::string_view> split_last(std::string_view path) {
  const auto slash = path.find_last_of("/\\");
  if (slash == std::string_view::npos) return {{}, path};
  return {path.substr(0, slash), path.substr(slash + 1)};
}

Names names_of(std::string_view path) {
  Names names;
  std::string_view rest;
  std::tie(rest, names.file) = split_last(path);
  std::tie(rest, names.folder) = split_last(rest);
  names.above = split_last(rest).second;
  return names;
}

// The language a file's name `name` names, when its format's new lists
// name theirs: what stands where LANG stands in a new list's name (its end
// in any case, as ".PWS").
std::string named_language(const FormatRules& rules, std::string_view name) {
  if (!rules.named_language) return {};
  const std::string_view pattern = rules.new_list;
  const auto at = pattern.find(kLanguageInName);
  const std::string_view before = pattern.substr(0, at);
  const std::string_view after = pattern.substr(at + kLanguageInName.size());
  if (name.size() < before.size() + after.size() || !name.starts_with(before)) return {};
  if (!platform::same_in_any_case(name.substr(name.size() - after.size()), after)) return {};
  return std::string(name.substr(before.size(), name.size() - before.size() - after.size()));
}

// The sign of `rules` that the file's name `name` shows: its file's name,
// or the other name its program gives it.
const Sign* name_shown(const FormatRules& rules, std::string_view name) {
  if (rules.file_name.in(name)) return &rules.file_name;
  if (rules.other_name.in(name)) return &rules.other_name;
  return nullptr;
}

// The first format whose file name, and folder where it has one, `path`
// shows (a folder named for a language in it, where the format keeps one);
// the evidence is the folder's name where that tells.
std::optional<FormatGuess> by_name(std::string_view path) {
  const Names names = names_of(path);
  for (const FormatRules& rules : formats()) {
    const Sign* shown = name_shown(rules, names.file);
    if (!shown) continue;
    const bool in_folder = !rules.folder.text.empty();
    const std::string_view folder = rules.language_folder ? names.above : names.folder;
    if (in_folder && !rules.folder.in(folder)) continue;
    if (rules.language_folder && !is_language_tag(names.folder)) continue;
    return FormatGuess{.format = rules.format,
                       .language = rules.language_folder ? std::string(names.folder)
                                                         : named_language(rules, names.file),
                       .why = Why::name,
                       .evidence = std::string(in_folder ? rules.folder.text : shown->text)};
  }
  return std::nullopt;
}

}  // namespace

FormatGuess guess_format(platform::File* file, std::string_view path) {
  if (file) {
    if (auto guess = by_contents(*file)) return *guess;
  }
  if (auto guess = by_name(path)) return *guess;
  return {};
}

}  // namespace viruvu::wordlist
