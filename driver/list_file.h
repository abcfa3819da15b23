#pragma once

#include <memory>

#include "platform/file.h"
#include "wordlist/byte_source.h"

namespace viruvu::driver {

// The word list file a run reads, opened once: before the question when
// what it holds tells its format (the guess looks at its first bytes, and
// at its last line), or standard input's copy, read before the run, or
// else in the run. Its bytes are read once, from its start, through
// `bytes`: the guess's, then the list's reader's; a merge onto it copies
// them through the same open file.
struct ListFile {
  std::unique_ptr<platform::File> file = nullptr;
  std::unique_ptr<wordlist::FileBytes> bytes = nullptr;  // of `file`, from its start

  // Holds `opened` (null: none), and its bytes from its start.
  void hold(std::unique_ptr<platform::File> opened) {
    file = std::move(opened);
    restart();
  }

  // The bytes of `file` from its start, afresh: another file is held.
  void restart() { bytes = file ? std::make_unique<wordlist::FileBytes>(*file) : nullptr; }

  // Closes the file.
  void close() { hold(nullptr); }
};

}  // namespace viruvu::driver
