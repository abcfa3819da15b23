#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/charset.h"
#include "wordlist/word_stream.h"

namespace viruvu::wordlist {

// How one program's word list holds its words, line by line: what its
// syntax means when the list is read, and what the program takes when it is
// written. A format holds only the program's rules, and no state: the
// reader (TextListReader) and the writer (ListWriter) apply them.
class TextFormat {
 public:
  virtual ~TextFormat() = default;

  // The program, as messages name it.
  virtual std::string_view program() const = 0;

  // Reading.

  // The charset of a list without a byte-order mark that is not valid
  // UTF-8 throughout, whose first line is `first_line`; none when such a
  // list is an error.
  virtual std::optional<platform::Charset> fallback(std::string_view) const { return std::nullopt; }
  // Whether a UTF-16 byte-order mark makes a UTF-16 list; otherwise such a
  // list is refused.
  virtual bool reads_utf16() const { return false; }
  // The charset the list's first line declares, if it declares one.
  virtual std::optional<platform::Charset> declared(std::string_view) const { return std::nullopt; }
  // Whether the list's first line, `text`, begins a header of lines that
  // hold no words, and whether `text`, a line of the header, ends it.
  virtual bool opens_header(std::string_view) const { return false; }
  virtual bool closes_header(std::string_view) const { return true; }
  // Whether a line of its header shows a list of words to avoid, which is
  // refused where words to accept are read.
  virtual bool avoids_words(std::string_view) const { return false; }
  // The words of a line after the header, whose text is `text`: the text
  // with the list's own syntax taken out, to be cut into words at white
  // space; none for a line that holds no words (a comment). A word the list
  // marks as no word to add is named through `losses`.
  virtual std::optional<std::string> words_in(std::string_view text, Losses&) const {
    return std::string(text);
  }
  // Whether `text` is a checksum line (Chrome's), which holds no words: the
  // list's last one sums every byte before it.
  virtual bool is_checksum(std::string_view) const { return false; }
  // The language a list's first line names (aspell's header), if it names
  // one; the language the format's rules are those of (empty for all or
  // none); and the same rules for another language, for a format whose
  // rules depend on it (null for the others).
  virtual std::optional<std::string> language_in(std::string_view) const { return std::nullopt; }
  virtual std::string_view language() const { return {}; }
  virtual std::unique_ptr<TextFormat> in_language(std::string_view) const { return nullptr; }
  // Whether a list's header must name a language, which a new list then
  // needs.
  virtual bool names_language() const { return false; }
  // The list's first line, `first_line`, for a list of `words` words, when
  // that line counts them (aspell's header); none for a list without a
  // count.
  virtual std::optional<std::string> recounted(std::string_view, std::size_t) const {
    return std::nullopt;
  }

  // Writing.

  // A new list's charset; UTF-16 gets a byte-order mark.
  virtual platform::Charset charset() const { return platform::Charset::utf8(); }
  virtual std::string_view line_end() const { return "\n"; }
  // The lines in front of `words` words.
  virtual std::string header(std::size_t) const { return {}; }
  // The rule by which the program would refuse or misread `word` (UTF-8,
  // composed); none when it takes the word as it is.
  virtual std::optional<Refusal> refuses(std::string_view) const { return std::nullopt; }
  // Whether the program wants its list sorted (by UTF-8 bytes).
  virtual bool sorted() const { return false; }
  // Whether the list ends with a line that gives the MD5 digest of every
  // byte before it; and that line, with no line end after it.
  virtual bool ends_with_digest() const { return false; }
  virtual std::string digest_line(std::string_view) const { return {}; }
};

}  // namespace viruvu::wordlist
