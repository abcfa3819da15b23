#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/text_converter.h"

namespace viruvu::wordlist {

// A DOS code page, for word lists in UTF-8: the character each byte of the
// dictionary stands for, and the byte that stands for each character. Both
// directions come from the host's converter; every byte has a character,
// and only the characters of the code page have a byte.
class CodePage {
 public:
  // Nothing when the host cannot convert the code page.
  static std::optional<CodePage> load(int number);

  int number() const { return number_; }

  // The UTF-8 text of the character `byte` stands for.
  const std::string& character_of(std::uint8_t byte) const { return characters_[byte]; }

  // The byte for the character whose UTF-8 text is `character`; nothing
  // when the code page lacks it.
  std::optional<std::uint8_t> byte_of(std::string_view character) const;

  // Whether `text` is both its own bytes and its own UTF-8 text: ASCII, in
  // a code page whose ASCII bytes stand for their own characters.
  bool keeps(std::string_view text) const { return keeps_ascii_ && platform::is_ascii(text); }

  // The bytes for the UTF-8 text `text`, in place of what `bytes` held;
  // false when the code page lacks one of its characters.
  bool encode(std::string_view text, std::string& bytes) const;

  // The UTF-8 text of `bytes`, in place of what `text` held.
  void decode(std::string_view bytes, std::string& text) const;

 private:
  CodePage(int number, const std::array<std::string, 256>& characters);

  std::optional<std::uint8_t> byte_of(char32_t code_point) const;

  int number_;
  std::array<std::string, 256> characters_;
  // The byte of each character below U+0100, by its code point (-1: none);
  // the bytes of the others with the code points of their characters, in
  // the order of the code points.
  std::array<std::int16_t, 256> low_bytes_;
  // Each ASCII byte stands for its own character: ASCII is the same in both.
  bool keeps_ascii_ = true;
  std::vector<std::pair<char32_t, std::uint8_t>> high_bytes_;
};

}  // namespace viruvu::wordlist
