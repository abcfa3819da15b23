#pragma once

#include <cstddef>

namespace viruvu::wordlist {

// The limits of reading a word list, each in this one place.

// The bytes a cleaned word of a list of bytes keeps, and a word in its code
// page's bytes: more than the dictionary's 21, so that a word cut there is
// named as cut. The rest of a longer token is skipped, so a token of any
// length costs bounded memory.
inline constexpr std::size_t kCleanedWordBytes = 39;

// The same 39 characters of UTF-8 text, of up to 4 bytes each: what a word
// of text keeps before its code page keeps 39 bytes of it, and as much of a
// token, or of a run of bytes a top-bit separator splits, as a line naming
// it shows.
inline constexpr std::size_t kCleanedTextBytes = 4 * kCleanedWordBytes;

// The longest line of a text list held whole; any list a program writes
// has far shorter ones, and a longer one costs no more memory than this.
// Its bytes past these are read over, not held.
inline constexpr std::size_t kLongestLine = 65536;

// How much of a list's start shows its byte-order mark and charset, and
// the header its first line opens.
inline constexpr std::size_t kStartBytes = 512;

// How much of a list's end is read for its last line (a checksum line is
// 46 bytes): a last line longer than this is none.
inline constexpr std::size_t kLastLineBytes = 4096;

// How much of a list's first or last line a line telling its format shows.
inline constexpr std::size_t kShownLineBytes = 64;

}  // namespace viruvu::wordlist
