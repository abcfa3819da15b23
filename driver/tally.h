#pragma once

#include "driver/messages.h"
#include "wordlist/word_stream.h"

namespace viruvu::driver {

// A run's losses, as its readers and writers give them: each is counted,
// then handed to the messages to word, with whether it leaves its word out
// of the file the run makes, which is the tally's rule. The counts are the
// words left out, the words of a list of bytes split at the bytes it takes
// as spaces, and the words a plain import would not read back, written or
// left out.
class Tally final : public wordlist::Losses {
 public:
  explicit Tally(Messages& say) : say_(say) {}

  void lost(const wordlist::Loss& loss) override;

  int left_out() const { return left_out_; }
  int split() const { return split_; }
  int unread_ahead() const { return unread_ahead_; }

 private:
  Messages& say_;
  int left_out_ = 0;
  int split_ = 0;
  int unread_ahead_ = 0;
};

}  // namespace viruvu::driver
