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
// kShownLineBytes tell; a line end after it, as an editor adds, does not begin another.
// None when the line begins before them.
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
  for (const auto& [format, name] : kFormats) {
    const auto rules = text_format(format, {});
    if (!rules) continue;  // PERSONAL.LEX's, which nothing tells
    if (utf16 && rules->reads_utf16()) return FormatGuess{.format = format, .why = Why::mark};
    if (rules->opens_header(line)) {
      return FormatGuess{.format = format,
                         .language = rules->language_in(line).value_or(""),
                         .why = Why::first_line,
                         .evidence = line.substr(0, kShownLineBytes)};
    }
    if (!rules->ends_with_digest()) continue;
    if (!last) {
      const std::string end = bytes.last(kLastLineBytes + 1);  // and the line end before it
      if (bytes.failed()) return FormatGuess{.unreadable = true};
      last = last_line_of(end, end.size() == bytes.file().length_when_opened());
    }
    if (rules->is_checksum(*last)) return FormatGuess{.format = format, .why = Why::checksum};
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

// The language of ".aspell.LANG.pws".
std::string named_language(std::string_view name) {
  constexpr std::string_view kPrefix = ".aspell.";
  if (!name.starts_with(kPrefix)) return {};
  name.remove_prefix(kPrefix.size());
  return std::string(name.substr(0, name.size() - 4));
}

std::optional<FormatGuess> by_name(std::string_view path) {
  const auto names = names_of(path);
  const std::string_view name = names.first;
  const std::string_view folder = names.second;
  const auto named = [&](Format format, std::string_view evidence, std::string language = {}) {
    return FormatGuess{.format = format,
                       .language = std::move(language),
                       .why = Why::name,
                       .evidence = std::string(evidence)};
  };
  const auto ends_with = [&](std::string_view end) {
    return name.size() >= end.size() &&
           platform::same_in_any_case(name.substr(name.size() - end.size()), end);
  };
  if (name.starts_with(".hunspell_")) return named(Format::hunspell, ".hunspell_");
  if (ends_with(".pws")) return named(Format::aspell, ".pws", named_language(name));
  if (platform::same_in_any_case(name, "standard.dic"))
    return named(Format::libreoffice, "standard.dic");
  if (platform::same_in_any_case(name, "CUSTOM.DIC")) return named(Format::word, "CUSTOM.DIC");
  if (platform::same_in_any_case(name, "persdict.dat"))
    return named(Format::firefox, "persdict.dat");
  if (platform::same_in_any_case(name, "Custom Dictionary.txt")) {
    return named(Format::chrome, "Custom Dictionary.txt");
  }
  if (ends_with(".dic") && platform::same_in_any_case(folder, "enchant")) {
    return named(Format::enchant, "enchant");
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
