#pragma once

// The seam words flow through, from one file to the other: a source gives
// them one at a time, filters between change or leave out some, and a sink
// takes them. Word list readers are sources and writers sinks, one of each
// per list format; the runs make the dictionary one or the other. Every
// word that does not arrive exactly as given is named as a Loss.

#include <optional>
#include <string>
#include <string_view>

namespace viruvu::wordlist {

struct Word {
  // Its bytes where it now is: the list's (UTF-8 text, or the dictionary's
  // own bytes in a list of bytes), or, past a code page, the dictionary's.
  std::string text;
  // Control characters were dropped from it on the way.
  bool controls_dropped = false;
  // As its list has it, for naming it, where that is not `text`: the token
  // before it was cleaned (its first kCleanedTextBytes), or the list's text where
  // `text` now holds the dictionary's bytes.
  std::string as_given = {};

  const std::string& given() const { return as_given.empty() ? text : as_given; }
};

class WordSource {
 public:
  virtual ~WordSource() = default;
  // The next word; nothing once there are no more.
  virtual std::optional<Word> next() = 0;
};

class WordSink {
 public:
  virtual ~WordSink() = default;
  // Takes a word. False when the sink can take no more; it then tells why.
  virtual bool put(const Word& word) = 0;
  // After the last word. False when the sink failed to finish.
  virtual bool finish() = 0;
};

// The rule of a list, or of the program that reads it, that a word or a
// line meets: why it is left out, skipped, split or kept as it was. The
// messages word each, with the detail a loss carries.
enum class Rule {
  none,
  hunspell_forbids,             // "*word": a word to forbid
  hunspell_forbidden,           // in the list as "*word"
  hunspell_affix_model,         // "word/model": a word and the model of its affixes
  aspell_letters,               // a character the language does not take; detail: the language
  libreoffice_comment,          // begins with "#"
  libreoffice_marks,            // holds "=" or "[", the list's own marks
  libreoffice_soft_hyphen,      // holds a soft hyphen, which LibreOffice ignores
  libreoffice_marks_taken_out,  // its hyphenation and other marks taken out
  several_words,                // an entry of several words, which its program keeps whole
  enchant_comment,              // begins with "#"
  chrome_length,                // longer than Chrome takes; detail: the bytes it takes
  another_header,               // would begin another format's header; detail: its program
  vim_comment,                  // begins with "#"
  vim_directive,                // begins with "/", as "/encoding=" does
  vim_flags,                    // holds "/", after which Vim reads a word's flags
  vim_bad_word,                 // in the list as "word/!": a bad word
  vim_flags_taken_out,          // its flags taken out ("/=", "/?", regions)
  space_in_bytes,               // a byte of 0x80 or above that a list of bytes takes as a space
  space_in_bytes_ahead,         // the same, where a plain import of the list would split it
  dot_command,                  // begins with "..": a dot command to a plain import
  dot_command_ahead,            // begins with "..", which a plain import skips as a dot command
  layout_argument_ahead,        // follows "..LAYOUT", which a plain import skips with it
  layout_end_ahead,             // at or after "..LAYOUT" and a word beginning with "000",
                                // where a plain import ends the list
};

// A rule a word meets, with its detail.
struct Refusal {
  Rule rule = Rule::none;
  std::string detail = {};
};

enum class LossKind {
  not_in_code_page,     // left out; detail: the code page's number
  reserved_first_byte,  // left out: its first byte is 0xFD or above, which mark the dictionary's
                        // end
  empty,                // skipped: nothing is left once control characters are dropped
  changed,              // kept, changed as `cut` and `controls_dropped` say, as `kept`
  split,                // read as several words, by `rule`
  refused,              // left out: the target program would refuse or misread it, by `rule`
  marked,               // skipped: the list marks it as no word to add, by `rule`
  marks_taken_out,      // kept as `kept`, the list's own marks taken out of it, by `rule`
  repeated,             // kept once
  not_in_charset,       // left out: the list's charset lacks a character; detail: the charset
  line_cut,             // the rest of a line past kLongestLine; detail: the line's number
  kept_as_it_was,       // a line of the list the program would not take, by `rule`, kept in
                        // it; word: the line's number
  wrong_checksum,       // the list's checksum does not match; its words are read all the same
  unread_ahead,         // written, but a plain import of the list would not read it, by `rule`
};

struct Loss {
  LossKind kind;
  std::string word = {};          // as its file holds it
  bool dictionary_bytes = false;  // `word` is in the dictionary's bytes, not the list's text
  std::string detail = {};
  bool cut = false;               // changed: to its first 21 bytes
  bool controls_dropped = false;  // changed: its control characters
  std::string kept = {};          // changed: the dictionary's bytes; marks taken out: the text
  Refusal rule = {};              // refused, marked, split, marks taken out, kept as it was
};

// Where each word that does not arrive exactly as given is named, with its
// reason.
class Losses {
 public:
  virtual ~Losses() = default;
  virtual void lost(const Loss& loss) = 0;
};

}  // namespace viruvu::wordlist
