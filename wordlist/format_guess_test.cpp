// The format a list is taken for without --format, from the file's bytes
// and its name, and why.

#include "wordlist/format_guess.h"

#include <gtest/gtest.h>

#include "testing/memory_file_system.h"
#include "wordlist/byte_source.h"

namespace viruvu::wordlist {
namespace {

using namespace std::string_literals;
using Why = FormatGuess::Why;

// What a row of the table states and what a guess is reduced to. The rows fill it by position, so
// the order of the fields matters: swapping `language` and `evidence` would still compile.
struct Told {
  Format format;
  std::string language;
  Why why;
  // Empty when a mark or a checksum line told the format, or nothing did.
  std::string evidence;
};

// The guess for the file at `path`, holding `bytes`, or none yet.
Told told(const std::string& path, const std::optional<std::string>& bytes) {
  // Declared before the file and its reader, so that it is destroyed after them.
  testing::MemoryFileSystem files;
  if (bytes) files.files[path] = std::make_shared<std::string>(*bytes);
  // A failed open would leave this null too, and the guess would then rest on the name alone.
  const auto file = bytes ? files.open(path, platform::OpenMode::read) : nullptr;
  const auto file_bytes = file ? std::make_unique<FileBytes>(*file) : nullptr;
  const FormatGuess guess = guess_format(file_bytes.get(), path);
  // An unreadable guess keeps the defaults, lex and `nothing`, so without this check it would pass
  // for a row that expects no sign.
  EXPECT_FALSE(guess.unreadable);
  return {guess.format, guess.language, guess.why, guess.evidence};
}

TEST(FormatGuess, WhatAFileHoldsTellsFirstThenItsName) {
  struct Case {
    std::string path;
    // An empty string here would be a file of no bytes, not a missing one.
    std::optional<std::string> bytes;  // none: no file there yet
    Told told;
  };
  // The UTF-16 rows need the `s` suffix, as a plain literal would end at its first zero byte. In
  // the row of 60 x's the line has 16 + 60 = 76 bytes: the evidence stops at 64, 16 + 48, while
  // the language is read from the whole line. A name's language is what remains between ".aspell."
  // and ".pws": 17 - 8 - 4 = 5 bytes for "fr_FR", but ".aspell.pws" has 11 bytes, fewer than the
  // 12 of both ends, and names none. Where two formats match a name, the earlier record in
  // formats() wins.
  const Case cases[] = {
      // The first line, the mark, the checksum line, whatever the name.
      {"mots.dic",
       "OOoUserDict1\nlang: fr-FR\ntype: positive\n---\nchat\n",
       {Format::libreoffice, "", Why::first_line, "OOoUserDict1"}},
      {"enchant/fr.dic",
       "OOoUserDict1\r\nlang: <none>\r\n",
       {Format::libreoffice, "", Why::first_line, "OOoUserDict1"}},
      {".hunspell_fr",
       "personal_ws-1.1 de_DE 0\n",
       {Format::aspell, "de", Why::first_line, "personal_ws-1.1 de_DE 0"}},
      {"list.txt", "personal_ws-1.1\n", {Format::aspell, "", Why::first_line, "personal_ws-1.1"}},
      {"list.txt",
       "personal_ws-1.1 " + std::string(60, 'x') + "\n",
       {Format::aspell, "x" + std::string(59, 'x'), Why::first_line,
        "personal_ws-1.1 " + std::string(48, 'x')}},
      {"list.txt", "\xFF\xFEq\0x\0"s, {Format::word, "", Why::mark, ""}},
      {"persdict.dat", "\xFE\xFF\0q"s, {Format::word, "", Why::mark, ""}},
      {"list.txt", "qx\nchecksum_v1 = 0", {Format::chrome, "", Why::checksum, ""}},
      {"list.txt", "qx\nchecksum_v1 = 0\n", {Format::chrome, "", Why::checksum, ""}},
      // Signs that are not quite there tell nothing.
      {"list.txt", "personal_ws-1.1x fr\n", {Format::lex, "", Why::nothing, ""}},
      {"list.txt", "personal_ws-1.1\tfr\n", {Format::lex, "", Why::nothing, ""}},
      {"list.txt", " personal_ws-1.1 fr\n", {Format::lex, "", Why::nothing, ""}},
      {"list.txt", "OOoUserDict1 \n", {Format::lex, "", Why::nothing, ""}},
      {"list.txt", "ooouserdict1\n", {Format::lex, "", Why::nothing, ""}},
      {"list.txt", "checksum_v1 = 0\nqx\n", {Format::lex, "", Why::nothing, ""}},
      {"list.txt", "\xEF\xBB\xBFqx\n", {Format::lex, "", Why::nothing, ""}},
      {"enchant/fr.dic", "OOoUserDict1 \n", {Format::enchant, "", Why::name, "enchant"}},
      // The name, in any case but hunspell's and aspell's language.
      {".hunspell_fr_FR", std::nullopt, {Format::hunspell, "", Why::name, ".hunspell_"}},
      {"/home/ann/.hunspell_fr", "qx\n", {Format::hunspell, "", Why::name, ".hunspell_"}},
      {".HUNSPELL_fr", std::nullopt, {Format::lex, "", Why::nothing, ""}},
      {"hunspell_fr", std::nullopt, {Format::lex, "", Why::nothing, ""}},
      {".aspell.fr_FR.pws", std::nullopt, {Format::aspell, "fr_FR", Why::name, ".pws"}},
      {"D:\\home\\.aspell.de.PWS", std::nullopt, {Format::aspell, "de", Why::name, ".pws"}},
      {".ASPELL.de.pws", std::nullopt, {Format::aspell, "", Why::name, ".pws"}},
      {".aspell.pws", std::nullopt, {Format::aspell, "", Why::name, ".pws"}},
      {"mine.pws", std::nullopt, {Format::aspell, "", Why::name, ".pws"}},
      {"STANDARD.DIC", std::nullopt, {Format::libreoffice, "", Why::name, "standard.dic"}},
      {"custom.dic", std::nullopt, {Format::word, "", Why::name, "CUSTOM.DIC"}},
      {"PersDict.DAT", std::nullopt, {Format::firefox, "", Why::name, "persdict.dat"}},
      {"custom dictionary.TXT",
       std::nullopt,
       {Format::chrome, "", Why::name, "Custom Dictionary.txt"}},
      {"ENCHANT/fr_FR.DIC", std::nullopt, {Format::enchant, "", Why::name, "enchant"}},
      {"C:\\Users\\ann\\enchant\\fr.dic", "qx\n", {Format::enchant, "", Why::name, "enchant"}},
      // A name of its own wins over Enchant's folder.
      {"enchant/standard.dic", std::nullopt, {Format::libreoffice, "", Why::name, "standard.dic"}},
      {"enchant/CUSTOM.DIC", std::nullopt, {Format::word, "", Why::name, "CUSTOM.DIC"}},
      // A *.dic elsewhere, or in no folder, is no one's.
      {"fr.dic", std::nullopt, {Format::lex, "", Why::nothing, ""}},
      {"enchanted/fr.dic", std::nullopt, {Format::lex, "", Why::nothing, ""}},
      {"enchant/fr.txt", std::nullopt, {Format::lex, "", Why::nothing, ""}},
      {"PERSONAL.LEX", "qx\r\n", {Format::lex, "", Why::nothing, ""}},
  };
  for (const auto& c : cases) {
    // Set before the call, so that a failure inside told() names its row too. The parentheses are
    // needed because + binds tighter than ?:.
    SCOPED_TRACE(c.path + (c.bytes ? " holding " + *c.bytes : ", no file"));
    const Told got = told(c.path, c.bytes);
    // EXPECT rather than ASSERT, so that one wrong field hides neither the others nor the later
    // rows.
    EXPECT_EQ(got.format, c.told.format);
    EXPECT_EQ(got.language, c.told.language);
    EXPECT_EQ(got.why, c.told.why);
    // For a name, the evidence is the sign as the rules spell it, not as the path does:
    // "STANDARD.DIC" gives "standard.dic".
    EXPECT_EQ(got.evidence, c.told.evidence);
  }
}

}  // namespace
}  // namespace viruvu::wordlist
