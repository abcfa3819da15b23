#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "platform/file.h"
#include "wordlist/line_reader.h"
#include "wordlist/text_format.h"
#include "wordlist/word_stream.h"

namespace viruvu::wordlist {

// Where the text of a list begins and how it is encoded, as its format
// reads it: a byte-order mark decides; without one, the charset the first
// line declares; else UTF-8 when the whole list is UTF-8, or the format's
// fallback when it is not (and has one); else UTF-8.
struct TextStart {
  Charset charset = Charset::utf8;
  std::uint64_t offset = 0;
  // "UTF-16" or "UTF-32" when the list is such text and the format reads
  // none; the list is then refused.
  const char* wide = nullptr;
};

// Nothing when the file cannot be read.
std::optional<TextStart> find_text_start(platform::File& file, const TextFormat& format);

// The words of a text word list: line by line, each line's text in UTF-8,
// the format's syntax taken out, cut into words at white space (the
// no-break spaces join), each word cleaned: control characters dropped, a
// NUL ending it, at most 39 characters kept.
class TextListReader final : public ListSource {
 public:
  TextListReader(platform::File& file, const TextStart& start, TextFormat& format, Losses& losses)
      : lines_(file, start.offset, units_of(start.charset)),
        charset_(start.charset),
        format_(format),
        losses_(losses) {
    shape_.line_end = format.line_end();
  }

  std::optional<Word> next() override;

  std::string failure() const override { return failure_; }
  std::string refusal() const override { return format_.refusal(); }
  ListShape shape() const override { return shape_; }

 private:
  bool read_line();
  std::optional<std::string> decoded(const Line& line);
  std::string decoded_end(const Line& line);
  void add_words(std::string_view text);

  LineReader lines_;
  Charset charset_;
  TextFormat& format_;
  Losses& losses_;
  std::deque<Word> words_;  // of the line read last
  std::string failure_;
  ListShape shape_;
  bool ended_ = false;
};

}  // namespace viruvu::wordlist
