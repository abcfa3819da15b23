#pragma once

#include <cstdint>
#include <string>

#include "platform/charset.h"
#include "platform/file.h"
#include "wordlist/byte_source.h"
#include "wordlist/text_format.h"
#include "wordlist/word_stream.h"

namespace viruvu::wordlist {

// What reading a list found out about its file, for adding words to it. A
// new word goes in at `words_end`, after its words and before whatever
// closes the list (PERSONAL.LEX's Ctrl-Z or "..LAYOUT 000", Chrome's
// checksum), on a line of its own in the list's charset and line end.
struct ListShape {
  platform::Charset charset = platform::Charset::utf8();
  std::string mark = {};             // its byte-order mark, as it stands; empty for none
  std::uint64_t text_start = 0;      // past the mark
  bool has_text = false;             // anything after the mark at all
  std::string line_end = "\n";       // as text: its first line's, or its format's when none ends
  std::string first_line = {};       // the text of its first line, without the line end
  std::uint64_t first_line_end = 0;  // past the first line and its line end
  std::uint64_t words_end = 0;
  bool ends_line = true;  // what stands before `words_end` is nothing, or ends with a line end
  std::size_t words = 0;  // the list's words, as they were read
  // A PERSONAL.LEX found to be no UTF-8, taken in `charset`, a code page.
  // A PERSONAL.LEX found to be no UTF-8, taken in `charset`, a code page.
  bool of_code_page = false;
  // The first line holding a NUL character, which no text holds (a picture,
  // an archive), in the file's start (nul_line_in) or its text; 0 for none.
  // Of a long line, its first kLongestLine bytes are looked at.
  std::size_t nul_line = 0;
  // A list of bytes whose bytes are UTF-8 text with a character beyond
  // ASCII, which the dictionary then holds as those bytes.
  bool utf8_beyond_ascii = false;
};

// Why a list could not be read as its format says, which the messages
// word.
struct ListTrouble {
  enum class Kind {
    none,
    unreadable,       // `failure`: the reason, when the system gives one
    not_in_charset,   // line `line` is not text of the charset `why`
    charset_unknown,  // the system's converter knows no charset `why`
    ends_in_header,   // its header never ends: no word can follow it
    shrank,           // it became shorter while it was read
    wide_text,        // `why`: "UTF-16" or "UTF-32", which the format takes none of
    words_to_avoid,   // a list of words to avoid, where words to accept are read
    no_text,          // line `line` holds a NUL character: the file is no text
  };
  Kind kind = Kind::none;
  std::string why = {};
  std::size_t line = 0;
  platform::Failure failure = {};

  explicit operator bool() const { return kind != Kind::none; }
};

// The line of the first NUL byte in `start`, a list's first bytes, in a
// charset of bytes (none shown, or one of bytes); 0 for none. A list of
// bytes ends at a Ctrl-Z, which a picture may hold near its start: its
// start tells all the same, but for padding after a Ctrl-Z.
std::size_t nul_line_in(std::string_view start, const std::optional<platform::Charset>& charset);

// A word list file, opened for a run and read once from its first byte to
// its last, through the bytes its format's guess looked at first: its
// byte-order mark and charset are found from its first bytes, then its
// words come in the order they stand, by its format's rules, and what
// adding words to it needs (its shape) is found on the way. A read that
// fails, anywhere, ends the words and is the list's trouble.
class WordList : public WordSource {
 public:
  // Once the words have been read.
  const ListShape& shape() const { return shape_; }
  // Known once the list is opened (text the format takes none of, a failed
  // read), and once its words have been read.
  const ListTrouble& trouble() const { return trouble_; }
  platform::File& file() const { return bytes_.file(); }

 protected:
  // Reads the start of the file `bytes` come from, which no byte of it
  // has been taken from: its byte-order mark, or, for UTF-16 and UTF-32
  // saved without one (as `cmd /u` and some exporters write), a first line
  // whose every character has NUL in its other bytes.
  explicit WordList(FileBytes& bytes);

  // The charset the start showed; none for plain bytes.
  const std::optional<platform::Charset>& shown_charset() const { return shown_; }

  void fail(ListTrouble trouble);
  // Ends the list with the system's reason when reading its file failed.
  bool read_failed();

  FileBytes& bytes_;
  ListShape shape_;
  ListTrouble trouble_;

 private:
  std::optional<platform::Charset> shown_;
};

}  // namespace viruvu::wordlist
