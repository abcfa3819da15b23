#pragma once

#include "wordlist/word_stream.h"

namespace viruvu::driver {

// What a run's losses come to, counted as its words pass: the words left
// out of the file it makes, the words of a list of bytes split at the
// bytes it takes as spaces, and the words a plain import would not read
// back, written or left out. Which losses leave a word out is its rule.
class Tally {
 public:
  static bool leaves_out(wordlist::LossKind kind);

  void count(const wordlist::Loss& loss);

  int left_out() const { return left_out_; }
  int split() const { return split_; }
  int unread_ahead() const { return unread_ahead_; }

 private:
  int left_out_ = 0;
  int split_ = 0;
  int unread_ahead_ = 0;
};

}  // namespace viruvu::driver
