#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "wordlist/charset.h"
#include "wordlist/line_reader.h"
#include "wordlist/word_stream.h"

namespace viruvu::wordlist {

// How one program's word list holds its words, line by line: what its
// syntax means when the list is read, and what the program takes when it is
// written. A format holds only the program's rules; TextListReader and
// TextListWriter do the reading and writing.
class TextFormat {
 public:
  virtual ~TextFormat() = default;

  // The program, as messages name it.
  virtual std::string_view program() const = 0;

  // Reading.

  // The charset of a list without a byte-order mark that is not valid
  // UTF-8 throughout; none when such a list is an error.
  virtual std::optional<Charset> fallback() const { return std::nullopt; }
  // Whether a UTF-16 byte-order mark makes a UTF-16 list; otherwise such a
  // list is refused.
  virtual bool reads_utf16() const { return false; }
  // The charset the list's first line declares, if it declares one.
  virtual std::optional<Charset> declared(std::string_view) const { return std::nullopt; }
  // The words of `line`, whose text is `text` in UTF-8: the text with the
  // list's own syntax taken out, to be cut into words at white space; none
  // for a line that holds no words (a header, a comment). A word the list
  // marks as no word to add is named through `losses`.
  virtual std::optional<std::string> words_in(const Line& line, std::string_view text,
                                              Losses& losses) = 0;
  // Why the whole list is refused, once its lines have shown it; empty as
  // long as they have not.
  virtual std::string refusal() const { return {}; }
  // Whether `text` is the line that closes the list (Chrome's checksum),
  // after which no word comes.
  virtual bool closes(std::string_view) const { return false; }
  // The list's first line, `first_line`, for a list of `words` words, when
  // that line counts them (aspell's header); none for a list without a
  // count.
  virtual std::optional<std::string> recounted(std::string_view, std::size_t) const {
    return std::nullopt;
  }

  // Writing.

  virtual Charset charset() const { return Charset::utf8; }  // UTF-16 gets a byte-order mark
  virtual std::string_view line_end() const { return "\n"; }
  // The lines in front of `words` words.
  virtual std::string header(std::size_t) const { return {}; }
  // How the program would refuse or misread `word` (UTF-8, composed), as a
  // loss line puts it; none when it takes the word as it is.
  virtual std::optional<std::string> refuses(std::string_view) const { return std::nullopt; }
  // Whether the program wants its list sorted (by UTF-8 bytes).
  virtual bool sorted() const { return false; }
  // Whether the list ends with a line that gives the MD5 digest of every
  // byte before it; and that line, with no line end after it.
  virtual bool ends_with_digest() const { return false; }
  virtual std::string digest_line(std::string_view) const { return {}; }
};

}  // namespace viruvu::wordlist
