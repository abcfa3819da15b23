#pragma once

#include <memory>

#include "platform/file.h"
#include "wordlist/code_page.h"
#include "wordlist/list_writer.h"
#include "wordlist/text_format.h"
#include "wordlist/word_list.h"

namespace viruvu::wordlist {

// The word lists as the runs see them: a list file is opened once, and its
// bytes (FileBytes), which its format's guess may look at first, are read
// once, as a WordList, which gives its words and then what a merge needs to
// add to it; a ListWriter writes a list anew, or such a list again with
// words added, copying it through the same open file.
// A PERSONAL.LEX (`format` null) holds the dictionary's own bytes, or UTF-8
// text when `utf8`, or else text in `code_page` where one is given
// (LexReader); the other formats hold text as their rules say.

// Losses of reading (words the list marks as no words, lines too long to
// hold) are named through `losses`.
std::unique_ptr<WordList> open_list(FileBytes& bytes, const TextFormat* format, bool utf8,
                                    Losses& losses, const CodePage* code_page = nullptr);

// Writes into `out`: the words as they come, UTF-8, or the dictionary's
// bytes in a PERSONAL.LEX; with `old`, that list again with them added.
std::unique_ptr<ListWriter> list_writer(platform::File& out, const TextFormat* format,
                                        Losses& losses, const WordList* old = nullptr);

}  // namespace viruvu::wordlist
