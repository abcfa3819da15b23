#include "wordlist/format_guess.h"

#include <algorithm>
#include <tuple>

#include "platform/ascii.h"
#include "platform/text_converter.h"
#include "wordlist/byte_source.h"
#include "wordlist/limits.h"

namespace viruvu::wordlist {
namespace {

using platform::Charset;
using Why = FormatGuess::Why;

std::string_view first_line_of(std::string_view start) {
  return start.substr(0, std::min(start.find_first_of("\r\n"), start.size()));
}

// The last line of `end`, the file's last bytes, whose first
// kShownLineBytes tell; a line end after it, as an editor adds, does not
// begin another. None when the line begins before them.
std::string last_line_of(std::string_view end, bool whole_file) {
  if (end.ends_with('\n')) end.remove_suffix(1);
  const auto line_feed = end.rfind('\n');
  if (line_feed == std::string_view::npos && !whole_file) return {};
  const std::string_view line =
      line_feed == std::string_view::npos ? end : end.substr(line_feed + 1);
  return std::string(line.substr(0, kShownLineBytes));
}

// The charset of a list that begins with a UTF-16 byte-order mark.
std::optional<Charset> utf16_charset(std::string_view start) {
  if (start.starts_with("\xFF\xFE")) return Charset::utf16_le();
  if (start.starts_with("\xFE\xFF")) return Charset::utf16_be();
  return std::nullopt;
}

// The first line of a UTF-16 list's start, past its mark, as UTF-8; empty
// when it is no UTF-16 text.
std::string first_utf16_line(std::string_view start, const Charset& charset) {
  const bool little_end = charset == Charset::utf16_le();
  std::size_t end = 2;
  for (; end + 1 < start.size(); end += 2) {
    const char low = little_end ? start[end] : start[end + 1];
    const char high = little_end ? start[end + 1] : start[end];
    if (high == '\0' && (low == '\r' || low == '\n')) break;
  }
  const auto converter = platform::open_converter(charset);
  if (!converter) return {};
  return converter->to_utf8(start.substr(2, end - 2)).value_or("");
}

// The format whose rules the file's start or end shows: a header it opens
// with (after a UTF-16 mark, of a format that reads UTF-16), a UTF-16 mark
// it reads, a line it closes with. Only the bytes that tell are read, and
// they stay for the reading of the words.
std::optional<FormatGuess> by_contents(FileBytes& bytes) {
  const std::string_view start = bytes.peek(kStartBytes);
  if (bytes.failed()) return FormatGuess{.unreadable = true};
  const auto utf16 = utf16_charset(start);
  const std::string line =
      utf16 ? first_utf16_line(start, *utf16) : std::string(first_line_of(start));
  for (const FormatRules& rules : formats()) {
    if (utf16 && !rules.utf16_mark) continue;
    if (rules.header.in(line)) {
      return FormatGuess{.format = rules.format,
                         .language = text_format(rules.format, {})->language_in(line).value_or(""),
                         .why = Why::first_line,
                         .evidence = line.substr(0, kShownLineBytes)};
    }
  }
  std::optional<std::string> last;
  for (const FormatRules& rules : formats()) {
    if (utf16 && rules.utf16_mark) return FormatGuess{.format = rules.format, .why = Why::mark};
    if (rules.checksum_line.empty()) continue;
    if (!last) {
      const std::string end = bytes.last(kLastLineBytes + 1);  // and the line end before it
      if (bytes.failed()) return FormatGuess{.unreadable = true};
      last = last_line_of(end, end.size() == bytes.file().length_when_opened());
    }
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

FormatGuess guess_format(FileBytes* bytes, std::string_view path) {
  if (bytes) {
    if (auto guess = by_contents(*bytes)) return *guess;
  }
  if (auto guess = by_name(path)) return *guess;
  return {};
}

}  // namespace viruvu::wordlist
