#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "platform/md5.h"
#include "platform/text_converter.h"
#include "wordlist/line_reader.h"
#include "wordlist/text_format.h"
#include "wordlist/tokens.h"
#include "wordlist/word_list.h"

namespace viruvu::wordlist {

// The words of a text word list: line by line, each line's text in UTF-8,
// the format's syntax taken out, cut into words at white space (the
// no-break spaces join, tokens.h), each word cleaned: control characters
// dropped, a NUL ending it, at most kCleanedTextBytes kept: more than the
// 39 bytes the dictionary's side keeps, in any code page.
//
// A byte-order mark decides the list's charset; without one, the charset
// its first line declares; else UTF-8 when the whole list is UTF-8, or the
// format's fallback when it is not; else UTF-8. Where the fallback may yet
// decide, the lines are read as ASCII while they are, which both read
// alike; at the first line that is not, the rest of the file is read ahead
// and held, as far as its first byte that is no UTF-8 or to its end, and
// its lines are read from there.
class TextListReader final : public WordList {
 public:
  TextListReader(FileBytes& bytes, const TextFormat& format, Losses& losses);

  std::optional<Word> next() override;

 private:
  bool read_line();
  bool take_first_line(const Line& line);
  bool settle_charset(const Line& line);
  std::optional<bool> rest_is_utf8();
  bool set_charset(const platform::Charset& charset);
  std::optional<std::string> decoded(const Line& line);
  bool read_header_line(std::string_view text);
  void take_checksum(std::string_view text);
  void add_words(std::string_view text);
  void end_words();

  const TextFormat& format_;
  Losses& losses_;
  LineReader lines_;
  std::unique_ptr<platform::TextConverter> converter_;  // none for UTF-8
  bool settled_ = true;  // the charset is known; otherwise UTF-8 while lines are ASCII
  bool in_header_ = false;
  platform::Md5 digest_;      // of the lines read, for a list that ends with a checksum
  bool digest_whole_ = true;  // no line was too long to hold
  // Of the last checksum line met: whether it sums the list, which words
  // after it leave outside the sum.
  std::optional<bool> checksum_holds_;
  Token token_{kCleanedTextBytes};
  std::deque<Word> words_;  // of the line read last
  bool ended_ = false;
};

}  // namespace viruvu::wordlist
