#pragma once

#include <string>
#include <vector>

#include "wordlist/output_file.h"
#include "wordlist/text_format.h"
#include "wordlist/word_stream.h"

namespace viruvu::wordlist {

// Writes a text word list as its format says: the header, one word a line
// in the format's charset and line end, the trailer. A word the program
// would refuse or misread is left out and named. A format that wants its
// list sorted gets the words sorted by their UTF-8 bytes, each once; the
// words are held for that until the end (a dictionary's at most 2,919).
class TextListWriter final : public WordSink {
 public:
  TextListWriter(platform::File& file, TextFormat& format, Losses& losses)
      : out_(file), format_(format), losses_(losses) {}

  bool put(const Word& word) override;
  bool finish() override;

  // The words written.
  std::size_t words() const { return words_; }

 private:
  std::string encoded(std::string_view text);
  void write_line(std::string_view text);

  OutputFile out_;
  TextFormat& format_;
  Losses& losses_;
  std::vector<std::string> held_;  // for a sorted list
  std::size_t words_ = 0;
  bool failed_ = false;
};

}  // namespace viruvu::wordlist
