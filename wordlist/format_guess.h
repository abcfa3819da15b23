#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "wordlist/byte_source.h"
#include "wordlist/formats.h"

namespace viruvu::wordlist {

// The format a list named with --list but no --format is taken for, and
// why: by what the file holds when it exists (a header, a byte-order mark,
// a checksum line), otherwise by its name, else PERSONAL.LEX's.
struct FormatGuess {
  enum class Why {
    first_line,  // `evidence`: the first line's beginning
    mark,        // a UTF-16 byte-order mark
    checksum,    // a last line of "checksum_v1 = ..."
    name,        // `evidence`: the name's telling part
    nothing,     // none of these tells
  };
  Format format = Format::lex;
  std::string language = {};  // the one the header or the name names
  Why why = Why::nothing;
  std::string evidence = {};
  // Reading the file to tell failed: nothing is told, and the run fails.
  bool unreadable = false;
};

// `bytes`, those of the file, are null when there is no file at `path`
// yet. What is read of them to tell is read once: the words are read on
// from the same bytes.
FormatGuess guess_format(FileBytes* bytes, std::string_view path);

}  // namespace viruvu::wordlist
