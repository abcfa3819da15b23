#include "wordlist/lists.h"

#include "wordlist/lex_reader.h"
#include "wordlist/lex_writer.h"
#include "wordlist/text_encoding.h"
#include "wordlist/text_list_reader.h"
#include "wordlist/text_list_writer.h"

namespace viruvu::wordlist {
namespace {

// PERSONAL.LEX takes no UTF-16 or UTF-32, which would read as no words, or
// as one; past a UTF-8 mark its words begin.
OpenedList open_lex(platform::File& file, bool utf8) {
  const auto encoding = detect_encoding(file);
  if (!encoding) return {};
  if (encoding->is_utf16()) return {.words = nullptr, .wide = "UTF-16"};
  if (encoding->is_utf32()) return {.words = nullptr, .wide = "UTF-32"};
  using Text = LexReader::Text;
  return {.words = std::make_unique<LexReader>(file, encoding->mark_bytes,
                                               utf8 ? Text::utf8 : Text::bytes)};
}

}  // namespace

OpenedList open_list(platform::File& file, TextFormat* text, bool utf8, Losses& losses) {
  if (!text) return open_lex(file, utf8);
  const auto start = find_text_start(file, *text);
  if (!start) return {};
  if (start->wide) return {.words = nullptr, .wide = start->wide};
  return {.words = std::make_unique<TextListReader>(file, *start, *text, losses)};
}

std::unique_ptr<WordSink> list_writer(platform::File& file, TextFormat* text, Losses& losses) {
  if (!text) return std::make_unique<LexWriter>(file);
  return std::make_unique<TextListWriter>(file, *text, losses);
}

}  // namespace viruvu::wordlist
