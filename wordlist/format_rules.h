#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string_view>

#include "platform/charset.h"
#include "wordlist/word_stream.h"

namespace viruvu::wordlist {

// The word lists the program reads and writes.
enum class Format { lex, hunspell, aspell, libreoffice, word, enchant, firefox, chrome };

// A text that tells a format where it stands in a line or a file's name:
// as the whole of it, at its beginning, as its first word (up to a space),
// or at its end. An empty sign tells nothing.
struct Sign {
  enum class Place { whole, beginning, first_word, end };
  std::string_view text = {};
  Place place = Place::whole;
  bool any_case = false;

  bool in(std::string_view line) const;
};

// A text that makes a program refuse or misread a word that holds it: at
// the word's start only, or anywhere from its byte `from` on. The word is
// refused by `rule`.
struct Refused {
  std::string_view text;
  bool at_start = false;
  std::size_t from = 0;
  Rule rule = Rule::none;

  bool in(std::string_view word) const;
};

class TextFormat;

// Where a program keeps its list on one system, as that system writes the
// place (~, %APPDATA%), LANG standing for the language and PROFILE for a
// profile's folder; `note` says where else it may be.
struct ListPlace {
  enum class System { linux, windows, macos };
  System system;
  std::string_view path;
  std::string_view note = {};
};

// What stands for the language in the name of a new list.
inline constexpr std::string_view kLanguageInName = "LANG";

// What the program knows of one format, as data: its names, what tells a
// list of it, and how its program reads and writes the list. What is code
// (a header's fields, what marks inside a word mean, a language's letters)
// is in the format's TextFormat, which `code` makes.
struct FormatRules {
  Format format;
  std::string_view name;     // as --format takes it and --help lists it
  std::string_view program;  // as messages name it: "LibreOffice"

  // What tells a list of it without --format: what the file holds (its
  // first line, a UTF-16 byte-order mark, its checksum line), else its
  // name, in a folder of that name when `folder` is given.
  Sign header = {};         // the first line of its header
  bool utf16_mark = false;  // such a mark tells it, and it reads UTF-16
  Sign file_name = {};
  Sign folder = {};

  // Reading and writing.
  // The last line of its header; empty when the header is its first line
  // alone.
  std::string_view header_end = {};
  // The line that closes the list: this text, then the lower-case hex MD5
  // digest of every byte before it, without a line end; a list of such a
  // format is read with that line held apart, and written with it anew.
  std::string_view checksum_line = {};
  // A line that begins with it holds no words, and a word that begins with
  // it is refused by `comment_rule`.
  char comment = '\0';
  Rule comment_rule = Rule::none;
  // A word of more bytes than this is refused by `longest_word_rule`; 0
  // for a word of any length.
  std::size_t longest_word = 0;
  Rule longest_word_rule = Rule::none;
  // What else its program refuses or misreads in a word, in the order the
  // rules are tried.
  std::span<const Refused> refused = {};
  // The charset of a list without a byte-order mark that is not UTF-8
  // throughout; none when such a list is an error.
  platform::Charset (*fallback)() = nullptr;
  // A new list's charset (UTF-16 gets a byte-order mark) and line end.
  platform::Charset (*charset)() = &platform::Charset::utf8;
  std::string_view line_end = "\n";
  bool sorted = false;  // by UTF-8 bytes, each word once
  // Whether its header must name a language, which a new list then needs.
  bool header_names_language = false;

  // A new list, as the page offers it: its file's name, LANG standing for
  // the language; the name without a language, empty where a new list
  // needs one; and what the language does for it, in a sentence (empty:
  // nothing). A file whose name is `new_list` names its language when
  // `named_language`.
  std::string_view new_list = {};
  std::string_view new_list_unnamed = {};
  std::string_view language_use = {};
  bool named_language = false;
  // A language as the list's name or header tags it: "fr_FR", "fr-FR" or
  // "fr"; empty where nothing names one.
  std::string_view language_example = {};

  // Where its program keeps the list, and whether it writes the list when
  // it quits, over one put there meanwhile, so that it must be quit first.
  std::span<const ListPlace> places = {};
  bool written_on_quit = false;

  // The format's TextFormat, for `language` (empty for all or none); none
  // for PERSONAL.LEX, which has readers and writers of its own.
  std::unique_ptr<TextFormat> (*code)(const FormatRules&, std::string_view language) = nullptr;

  // Whether a new list's name needs a language.
  bool needs_language() const { return new_list_unnamed.empty(); }
};

}  // namespace viruvu::wordlist
