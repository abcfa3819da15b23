// The lists that are one word a line and little else: PERSONAL.LEX as it
// is written, Word's custom dictionary, Enchant's personal list, Firefox's
// persdict.dat.

#include "wordlist/formats.h"

namespace viruvu::wordlist {
namespace {

// PERSONAL.LEX as the export writes it: each word's bytes followed by CR LF,
// nothing else; the words come in the list's own bytes, the dictionary's or
// UTF-8, and pass unchanged. Its reading has rules of its own (LexReader).
class LexFormat final : public TextFormat {
 public:
  std::string_view program() const override { return "PERSONAL.LEX"; }
  std::string_view line_end() const override { return "\r\n"; }
};

// Word's custom dictionary (CUSTOM.DIC): UTF-16 little-endian with a
// byte-order mark and CR LF line ends. Older versions wrote it in the
// Windows ANSI code page, which a list without a mark that is not UTF-8 is
// taken to be.
class WordFormat final : public TextFormat {
 public:
  std::string_view program() const override { return "Word"; }
  std::optional<platform::Charset> fallback(std::string_view) const override {
    return platform::Charset::windows_1252();
  }
  bool reads_utf16() const override { return true; }
  platform::Charset charset() const override { return platform::Charset::utf16_le(); }
  std::string_view line_end() const override { return "\r\n"; }
};

// Enchant's personal list (~/.config/enchant/LANG.dic): UTF-8, one word a
// line; Enchant skips lines that begin with "#" and strips a line's
// trailing blanks and CR.
class EnchantFormat final : public TextFormat {
 public:
  std::string_view program() const override { return "Enchant"; }
  std::optional<std::string> words_in(std::string_view text, Losses&) const override {
    if (text.starts_with('#')) return std::nullopt;
    return std::string(text);
  }
  std::optional<Refusal> refuses(std::string_view word) const override {
    if (word.starts_with('#')) return Refusal{Rule::enchant_comment};
    return std::nullopt;
  }
};

// Firefox's persdict.dat: UTF-8, one word a line; any run of CR and LF
// separates words.
class FirefoxFormat final : public TextFormat {
 public:
  std::string_view program() const override { return "Firefox"; }
};

}  // namespace

const TextFormat& lex_format() {
  static const LexFormat kLex;
  return kLex;
}
std::unique_ptr<TextFormat> word_format() { return std::make_unique<WordFormat>(); }
std::unique_ptr<TextFormat> enchant_format() { return std::make_unique<EnchantFormat>(); }
std::unique_ptr<TextFormat> firefox_format() { return std::make_unique<FirefoxFormat>(); }

}  // namespace viruvu::wordlist
