#pragma once

// The seam words flow through, from one file to the other: a source gives
// them one at a time, filters between change or leave out some, and a sink
// takes them. Word list readers are sources and writers sinks, one of each
// per list format; the runs make the dictionary one or the other.

#include <optional>
#include <string>
#include <string_view>

namespace viruvu::wordlist {

struct Word {
  // Its bytes where it now is: the list's (UTF-8 text, or the dictionary's
  // own bytes in a list of bytes), or, past a code page, the dictionary's.
  std::string text;
  // Control characters were dropped from it on the way.
  bool controls_dropped = false;
};

class WordSource {
 public:
  virtual ~WordSource() = default;
  // The next word; nothing once there are no more.
  virtual std::optional<Word> next() = 0;
};

class WordSink {
 public:
  virtual ~WordSink() = default;
  // Takes a word. False when the sink can take no more; it then tells why.
  virtual bool put(const Word& word) = 0;
  // After the last word. False when the sink failed to finish.
  virtual bool finish() = 0;
};

// Where the words that do not arrive as they were given are named, each
// with its reason. `text` is the word as its file holds it.
class Losses {
 public:
  virtual ~Losses() = default;
  virtual void not_in_code_page(int code_page, std::string_view text) = 0;
};

}  // namespace viruvu::wordlist
