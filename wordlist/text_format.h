#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/charset.h"
#include "wordlist/format_rules.h"
#include "wordlist/word_stream.h"

namespace viruvu::wordlist {

// How one program's word list holds its words, line by line: what its
// syntax means when the list is read, and what the program takes when it is
// written. Its data are the format's record (FormatRules); what is code, a
// program's own class adds. A format holds no state: the reader
// (TextListReader) and the writer (ListWriter) apply it.
class TextFormat {
 public:
  explicit TextFormat(const FormatRules& rules) : rules_(rules) {}
  virtual ~TextFormat() = default;

  const FormatRules& rules() const { return rules_; }
  // The program, as messages name it.
  std::string_view program() const { return rules_.program; }

  // Reading.

  // The charset of a list without a byte-order mark that is not valid
  // UTF-8 throughout, whose first line is `first_line`; none when such a
  // list is an error.
  virtual std::optional<platform::Charset> fallback(std::string_view first_line) const;
  // Whether a UTF-16 byte-order mark makes a UTF-16 list; otherwise such a
  // list is refused.
  bool reads_utf16() const { return rules_.utf16_mark; }
  // The charset the list's first line declares, if it declares one.
  virtual std::optional<platform::Charset> declared(std::string_view) const { return std::nullopt; }
  // Whether the list's first line, `text`, begins a header of lines that
  // hold no words, and whether `text`, a line of the header, ends it.
  bool opens_header(std::string_view text) const { return rules_.header.in(text); }
  bool closes_header(std::string_view text) const {
    return rules_.header_end.empty() || text == rules_.header_end;
  }
  // Whether a line of its header shows a list of words to avoid, which is
  // refused where words to accept are read.
  virtual bool avoids_words(std::string_view) const { return false; }
  // The words of a line after the header, whose text is `text`: the text
  // with the list's own syntax taken out, to be cut into words at white
  // space; none for a line that holds no words (a comment). A word the list
  // marks as no word to add is named through `losses`, and so is an entry
  // of several words where its program keeps such an entry whole.
  std::optional<std::string> words_in(std::string_view text, Losses& losses) const;
  // Whether `text` is a checksum line (Chrome's), which holds no words: the
  // list's last one sums every byte before it.
  bool is_checksum(std::string_view text) const;
  // The language a list's first line names (aspell's header), if it names
  // one; the language the format's rules are those of (empty for all or
  // none); and the same rules for another language, for a format whose
  // rules depend on it (null for the others).
  virtual std::optional<std::string> language_in(std::string_view) const { return std::nullopt; }
  virtual std::string_view language() const { return {}; }
  virtual std::unique_ptr<TextFormat> in_language(std::string_view) const { return nullptr; }
  // Whether the language the rules were made for, if any, is one the list
  // can name (Windows' lists name a language by a number, known for some
  // tags only).
  virtual bool knows_language() const { return true; }
  // Whether a list's header must name a language, which a new list then
  // needs.
  bool names_language() const { return rules_.header_names_language; }
  // The list's first line, `first_line`, for a list of `words` words, when
  // that line counts them (aspell's header); none for a list without a
  // count.
  virtual std::optional<std::string> recounted(std::string_view, std::size_t) const {
    return std::nullopt;
  }

  // Writing.

  // A new list's charset; UTF-16 gets a byte-order mark.
  platform::Charset charset() const { return rules_.charset(); }
  std::string_view line_end() const { return rules_.line_end; }
  // The lines in front of `words` words.
  virtual std::string header(std::size_t) const { return {}; }
  // The rule by which the program would refuse or misread `word` (UTF-8,
  // composed); none when it takes the word as it is.
  std::optional<Refusal> refuses(std::string_view word) const;
  // Whether the program wants its list sorted (by UTF-8 bytes).
  bool sorted() const { return rules_.sorted; }
  // Whether the list ends with a line that gives the MD5 digest of every
  // byte before it; and that line, with no line end after it.
  bool ends_with_digest() const { return !rules_.checksum_line.empty(); }
  std::string digest_line(std::string_view digest) const;

 protected:
  // What a program's own syntax does beyond the record's: the words of a
  // line that is no comment, and a rule by which it refuses a word.
  virtual std::optional<std::string> entry_words(std::string_view text, Losses&) const {
    return std::string(text);
  }
  virtual std::optional<Refusal> refused_word(std::string_view) const { return std::nullopt; }

 private:
  const FormatRules* header_begun_by(std::string_view word) const;

  const FormatRules& rules_;
};

}  // namespace viruvu::wordlist
