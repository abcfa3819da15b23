#include "wordlist/format_guess.h"

#include <algorithm>

#include "platform/ascii.h"
#include "wordlist/byte_source.h"
#include "wordlist/limits.h"

namespace viruvu::wordlist {
namespace {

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

// The format whose rules the file's start or end shows: a header it opens
// with, a UTF-16 mark it reads, a line it closes with. Only the bytes that
// tell are read, and they stay for the reading of the words.
std::optional<FormatGuess> by_contents(FileBytes& bytes) {
  const std::string_view start = bytes.peek(kStartBytes);
  if (bytes.failed()) return FormatGuess{.unreadable = true};
  const std::string line(first_line_of(start));
  const bool utf16 = start.starts_with("\xFF\xFE") || start.starts_with("\xFE\xFF");
  std::optional<std::string> last;
  for (const FormatRules& rules : formats()) {
    if (utf16 && rules.utf16_mark) return FormatGuess{.format = rules.format, .why = Why::mark};
    if (rules.header.in(line)) {
      return FormatGuess{.format = rules.format,
                         .language = text_format(rules.format, {})->language_in(line).value_or(""),
                         .why = Why::first_line,
                         .evidence = line.substr(0, kShownLineBytes)};
    }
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

// The file's name, and the name of the folder it is in.
std::pair<std::string_view, std::string_view> names_of(std::string_view path) {
  const auto slash = path.find_last_of("/\\");
  if (slash == std::string_view::npos) return {path, {}};
  const std::string_view folder = path.substr(0, slash);
  const auto folder_slash = folder.find_last_of("/\\");
  return {path.substr(slash + 1),
          folder_slash == std::string_view::npos ? folder : folder.substr(folder_slash + 1)};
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

// The first format whose file name, and folder where it has one, `path`
// shows; the evidence is the folder's name where that tells.
std::optional<FormatGuess> by_name(std::string_view path) {
  const auto [name, folder] = names_of(path);
  for (const FormatRules& rules : formats()) {
    if (!rules.file_name.in(name)) continue;
    const bool in_folder = !rules.folder.text.empty();
    if (in_folder && !rules.folder.in(folder)) continue;
    return FormatGuess{
        .format = rules.format,
        .language = named_language(rules, name),
        .why = Why::name,
        .evidence = std::string(in_folder ? rules.folder.text : rules.file_name.text)};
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
