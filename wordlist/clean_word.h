#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace viruvu::wordlist {

// A cleaned word keeps at most 39 bytes. The dictionary keeps only its
// first 21; the rest of a longer token is skipped, so a token of any length
// costs bounded memory.
inline constexpr std::size_t kCleanedWordBytes = 39;

// Cleans a token into a word, one character at a time (a byte of a list of
// bytes, or one UTF-8 character): characters of 0x20 and above are kept in
// order up to `longest` bytes, characters below 0x20 are dropped, and a NUL
// ends the word.
class WordCleaner {
 public:
  explicit WordCleaner(std::size_t longest = kCleanedWordBytes) : longest_(longest) {}

  // Empty again, for another token.
  void clear();
  void add(std::string_view character);
  // Printable ASCII characters (0x21 to 0x7E), as add() takes them one by
  // one.
  void add_printable(std::string_view characters);
  const std::string& word() const& { return word_; }
  std::string word() && { return std::move(word_); }
  bool controls_dropped() const { return controls_dropped_; }
  // The token as it came, where the word is not all of it (control
  // characters dropped, cut at a NUL or at `longest`): its first bytes, for
  // naming it; empty otherwise.
  std::string given() const { return changed_ ? given_ : std::string(); }

 private:
  void part();
  void append_given(std::string_view bytes);

  std::size_t longest_;  // at most the bytes a given token keeps
  std::string word_;
  std::string given_;  // once it is not the word
  bool changed_ = false;
  bool ended_ = false;
  bool full_ = false;
  bool controls_dropped_ = false;
};

// How many bytes `text` begins with that are printable ASCII (0x21 to
// 0x7E): characters of their own in UTF-8 and in every code page, none of
// them a space or a control, that add_printable() takes.
std::size_t printable_run(std::string_view text);

// The cleaned word of a whole token of bytes.
std::string clean_word(std::string_view token);

}  // namespace viruvu::wordlist
