#pragma once

#include <memory>
#include <string>

#include "platform/file.h"
#include "wordlist/formats.h"
#include "wordlist/word_stream.h"

namespace viruvu::wordlist {

// A word list opened for its words, or why it cannot be read as its format
// says: UTF-16 or UTF-32 text where the format takes none, or a file that
// cannot be read.
struct OpenedList {
  std::unique_ptr<ListSource> words;  // null when refused
  std::string wide = {};              // "UTF-16" or "UTF-32" when refused as such
};

// The words of the list in `file`. A PERSONAL.LEX (`text` null) holds the
// dictionary's own bytes, or UTF-8 text when `utf8`; the other formats hold
// text as `text` says.
OpenedList open_list(platform::File& file, TextFormat* text, bool utf8, Losses& losses);

// A sink that writes a new list into `file`: PERSONAL.LEX when `text` is
// null (each word's bytes as they come), the format of `text` otherwise
// (UTF-8 words).
std::unique_ptr<WordSink> list_writer(platform::File& file, TextFormat* text, Losses& losses);

}  // namespace viruvu::wordlist
