#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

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

 private:
  CodePage(int number, const std::array<std::string, 256>& characters);

  int number_;
  std::array<std::string, 256> characters_;
  std::map<std::string, std::uint8_t, std::less<>> bytes_;
};

}  // namespace viruvu::wordlist
