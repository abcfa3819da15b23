#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "driver/found_lists.h"
#include "driver/list_file.h"
#include "driver/messages.h"
#include "platform/console.h"
#include "platform/file_system.h"
#include "wordlist/code_page.h"
#include "wordlist/text_format.h"
#include "wordlist/word_list.h"

namespace viruvu::driver {

// How long a run waits for another that is replacing the same file.
inline constexpr std::chrono::seconds kTurnWait{30};

// What a run is given: where it speaks, where it reads the user's answer,
// the file system, where the two files are as the user named them, and the
// options that shape it.
struct Run {
  Messages& messages;
  platform::Console& console;
  platform::FileSystem& file_system;
  std::string dictionary_directory;
  std::string word_list_directory;  // empty when `word_list_file` names the file
  std::optional<std::string> word_list_file;
  // The standard stream the list is on, if it is on one (standard_streams.h).
  std::optional<platform::StandardStream> word_list_stream = std::nullopt;
  // The file --report writes, which must be neither of the run's files.
  std::optional<std::string> report_file = std::nullopt;
  // The word list file the run reads (list_file.h): standard input's copy,
  // or the file, when either was opened before the run; else the run opens
  // it into this. Owned by the caller.
  ListFile* list_file = nullptr;
  bool assume_yes = false;
  bool merge = false;             // add to the file instead of replacing its words
  bool dry_run = false;           // do everything but replace the file
  bool count_past_limit = false;  // count the words a full dictionary cannot take
  bool salvage = false;           // export the sound words of a damaged dictionary
  bool refuse_no_text = false;    // refuse a list that is no text (ListShape::nul_line)
  // The code page of the dictionary's bytes when the word list is text;
  // none when both hold the same bytes.
  const wordlist::CodePage* code_page = nullptr;
  // The word list's format when it is not PERSONAL.LEX.
  wordlist::TextFormat* format = nullptr;
  std::chrono::milliseconds turn_wait = kTurnWait;
  // For --everywhere, the list found that an export merges onto, one of
  // many: the question was asked for all of them, and the run's lines name
  // the list rather than the dictionary, which --everywhere has read.
  const FoundList* found_list = nullptr;

  // The name of the word list file, as the question names it.
  std::string word_list_name() const;

  // Whether the user agrees to the run: asked, unless the run is a dry run,
  // which changes nothing. Yes when the answer's first character is y or Y;
  // anything else, or the end of input, declines; `assume_yes` answers yes.
  bool confirmed(bool export_run) const;
  // The same, for --everywhere's run onto or from `lists` lists.
  bool confirmed_everywhere(std::size_t lists, bool export_run) const;

  // The run's turn at replacing the file at `path`: a lock, taken before
  // the old file is read and held until the new one is in its place, that
  // keeps every other run from replacing it meanwhile. A run that finds
  // another replacing it says so and waits up to `turn_wait`, behind the
  // runs that came before it, then reads the file as the last of them left
  // it. Dry runs take their turn too, so that they read what the run would.
  // Null when the turn does not come in time or the file takes no lock
  // (after saying so), or when the lock meets what the new file would (a
  // directory in the file's place, a link not followed): `cannot_make`
  // then says why as the run says that the new file cannot be made.
  //
  // With `reading`, the file at `path` is one the run reads before it
  // replaces it (FileSystem::lock_read()): the lock takes the run's opening
  // of it, `reading`, or gives the run its own, and `reading` is the file
  // the name leads to once the lock is had.
  std::unique_ptr<platform::FileLock> take_turn(
      const std::string& path, const std::function<void(const platform::Failure&)>& cannot_make,
      ListFile* reading = nullptr) const;

  // Puts the new file in the place of the old one at `path`, or leaves it
  // in a dry run. `close_old` first closes everything still reading the old
  // file: Windows renames nothing over a file that is open. False, after
  // saying why, when the new file could not take its place.
  bool put_in_place(platform::Replacement& replacement, const std::string& path,
                    const std::function<void()>& close_old) const;
};

// Option R: writes every word of the dictionary, in dictionary order, one
// per line into the word list, replacing what it held. Returns the exit
// status.
int export_run(const Run& run);

// Option W: builds a new dictionary from the words of the word list and
// puts it in the place of the old one. Returns the exit status.
int import_run(const Run& run);

// One list an import reads, open: its path, its file, its format (none for
// a PERSONAL.LEX), and, for --everywhere, the list found, whose line then
// says what it brought.
struct ListToImport {
  std::string path;
  ListFile* file = nullptr;
  const wordlist::TextFormat* format = nullptr;
  const FoundList* found = nullptr;
  std::unique_ptr<wordlist::WordList> words = nullptr;  // its words, once opened
};

// An import's work once it was agreed to: one new dictionary at `path`
// from the words of `lists`, in their order, after the old dictionary's
// when merging, in one turn and one replacement. Returns the exit status.
int import_lists(const Run& run, const std::string& path, std::vector<ListToImport>& lists);

// Options --find and --everywhere (everywhere.cpp): every list found at the
// known places, listed, or merged onto (an export) or from (an import).
int find_run(Messages& messages, platform::FileSystem& file_system,
             const platform::Environment& environment);
int everywhere_run(const Run& run, const platform::Environment& environment, bool export_run);

// Option C: checks the dictionary, naming every fault, and changes
// nothing. Returns the exit status: 0 when it is sound.
int check_run(const Run& run);

}  // namespace viruvu::driver
