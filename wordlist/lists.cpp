#include "wordlist/lists.h"

#include "wordlist/formats.h"
#include "wordlist/lex_reader.h"
#include "wordlist/text_list_reader.h"

namespace viruvu::wordlist {

std::unique_ptr<WordList> open_list(FileBytes& bytes, const TextFormat* format, bool utf8,
                                    Losses& losses, const CodePage* code_page) {
  if (!format) {
    return std::make_unique<LexReader>(bytes, utf8 ? LexReader::Text::utf8 : LexReader::Text::bytes,
                                       losses, code_page);
  }
  return std::make_unique<TextListReader>(bytes, *format, losses);
}

std::unique_ptr<ListWriter> list_writer(platform::File& out, const TextFormat* format,
                                        Losses& losses, const WordList* old) {
  return std::make_unique<ListWriter>(out, format ? *format : lex_format(), losses, old);
}

}  // namespace viruvu::wordlist
