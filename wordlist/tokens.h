#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "wordlist/clean_word.h"
#include "wordlist/word_stream.h"

namespace viruvu::wordlist {

// How every list's text is cut into words: at separators, each token
// between them cleaned into a word as it comes (WordCleaner), the runs of
// characters that are plainly a token's taken many at a time. PERSONAL.LEX's
// reading (LexReader) takes its tokens so from the file as it reads it;
// each line of a text list (TextListReader) is cut so too.

// How a text holds its words: as the dictionary's own bytes, separated by
// tab, LF, VT, FF, CR and space and the same six bytes with the top bit set
// (0x89-0x8D and 0xA0); or as UTF-8 text, separated by white space.
enum class TokenText { bytes, utf8 };

// Separators of a list of bytes.
bool is_separator(std::uint8_t byte);

// Separators of UTF-8 text: the white space characters, but for the
// no-break spaces, which join the letters on either side.
bool is_white_space(char32_t code_point);

// How many bytes `text` begins with that are characters of a token, taken
// as a run: printable ASCII (0x21 to 0x7E, characters of their own in UTF-8
// and every code page, none a separator or a control); in UTF-8 text,
// also the characters of two bytes, but NEL (U+0085), a white space.
std::size_t token_run(std::string_view text, TokenText kind);

// One token, whatever its length: its first bytes as they stand, to
// recognise PERSONAL.LEX's layout lines and dot commands by, and its word,
// cleaned. One is kept, for each token in turn.
class Token {
 public:
  explicit Token(std::size_t longest) : cleaner_(longest) {}

  void start();
  // One byte of a list of bytes, or one character of UTF-8 text.
  void add(std::string_view character);
  // A run of characters, as token_run() gives them.
  void add_run(std::string_view characters);
  // Whether the token begins with `prefix` (ASCII, at most 8 bytes), which
  // UTF-8 and the code pages share.
  bool starts_with(std::string_view prefix) const;
  // The word, taken from the token.
  Word word();

 private:
  static constexpr std::size_t kHeadBytes = 8;

  void add_to_head(std::string_view bytes);

  std::array<char, kHeadBytes> head_ = {};
  std::size_t head_size_ = 0;
  WordCleaner cleaner_;
};

// Each word of the UTF-8 text `text`, a line's, cut at white space and
// cleaned as `token` cleans it, given to `take`.
void cut_words(std::string_view text, Token& token, const std::function<void(Word)>& take);

}  // namespace viruvu::wordlist
