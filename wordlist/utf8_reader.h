#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "wordlist/byte_source.h"

namespace viruvu::wordlist {

// One character of UTF-8 text: its bytes and the code point they encode.
struct Utf8Character {
  std::array<char, 4> held = {};
  std::size_t size = 0;
  char32_t code_point = 0;

  std::string_view bytes() const { return {held.data(), size}; }
};

// The length of the UTF-8 character whose first byte is `lead`, in text
// already known to be UTF-8.
std::size_t utf8_length(char lead);

// Whether `text` is UTF-8 by the reader's rules below.
bool is_utf8(std::string_view text);

// The code point of the UTF-8 character at `at` in `text`, by the same
// rules, `at` moved past it; nothing where no character stands.
std::optional<char32_t> next_code_point(std::string_view text, std::size_t& at);

// The code point of one UTF-8 character, known to be one.
char32_t code_point_of(std::string_view character);

// How many bytes `text` begins with that are whole UTF-8 characters by the
// same rules; `invalid` tells whether what follows them is no UTF-8, rather
// than a character cut short by the end of `text`.
std::size_t utf8_prefix(std::string_view text, bool& invalid);

// Whether a text given piece by piece is UTF-8 by the same rules, a
// character cut between two pieces included.
class Utf8Check {
 public:
  void add(std::string_view piece);
  // A byte so far is no UTF-8.
  bool failed() const { return invalid_; }
  // The text is UTF-8, once it has ended: no character cut short at its end.
  bool valid() const { return !invalid_ && pending_.empty(); }

 private:
  std::string pending_;  // a character the last piece cut short
  bool invalid_ = false;
};

// Reads a text as UTF-8, one character at a time, strictly: a byte that
// cannot start a character, a sequence cut short, an overlong form, a
// surrogate or a code point above U+10FFFF ends the text as invalid. The
// same rules hold on every host, whatever its own converter accepts.
class Utf8Reader {
 public:
  explicit Utf8Reader(ByteSource& text) : text_(text) {}

  // The next character; nothing at the end of the text or where it stops
  // being UTF-8.
  std::optional<Utf8Character> next();

  // True when the text turned out not to be UTF-8.
  bool invalid() const { return invalid_; }

 private:
  std::optional<Utf8Character> fail();

  ByteSource& text_;
  bool invalid_ = false;
};

}  // namespace viruvu::wordlist
