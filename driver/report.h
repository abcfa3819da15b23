#pragma once

#include <optional>
#include <string>
#include <vector>

#include "wordlist/word_stream.h"

namespace viruvu::driver {

// What a run did, as --report writes it for scripts and the page: one JSON
// object with what the console's lines tell, in fields. The messages fill
// it in as they speak (Messages::report_to), so that it holds what they
// say, whether or not a line shows it.
struct Report {
  // A word that did not arrive as it was given: the loss's kind and rule
  // (their names in word_stream.h), the word as the lines show it, and
  // what it became, where it was kept changed.
  struct Loss {
    std::string kind;
    std::string rule = {};
    std::string word = {};
    std::string kept = {};
    std::string detail = {};
    bool left_out = false;
  };
  // A damaged place of a dictionary, as a line names it: where, and what.
  struct Fault {
    std::string place;
    std::string what;
  };
  // A line on standard error that tells more than the run's own lines: its
  // kind, and its text after the path.
  struct Note {
    std::string kind;
    std::string text;
  };
  // Why the run failed: a name of the failure, the run's line for it, the
  // path as the system knows it, and the reason on standard error.
  struct Failure {
    std::string kind;
    std::string line;
    std::string path = {};
    std::string reason = {};
  };
  struct Merged {
    int added = 0;
    int already_there = 0;
    int repeats = 0;
  };
  struct Recovered {
    int words = 0;
    int doubtful = 0;
    int places = 0;
  };

  std::string run;  // "export", "import" or "check"
  bool dry_run = false;
  std::string format;    // the list's, by its --format name
  std::string told_by;   // what told it (FormatGuess::Why's name); empty when -f named it
  std::string language;  // the one its header or name named, or --lang gave
  std::optional<int> list_code_page;   // a PERSONAL.LEX that is no UTF-8 was read in, with -c
  std::string made;                    // the file the run put in place, as the system knows it
  std::optional<int> words;            // the count line's: the dictionary's words
  std::optional<long> written;         // an export's words written into the list
  std::optional<Merged> merged;        // a merge's count line
  std::optional<Recovered> recovered;  // a salvage's
  std::optional<bool> sound;           // a check's verdict
  int blocks = 0;                      // of a sound dictionary
  std::optional<long> would_hold;      // past the limit: the words it would hold
  std::vector<Loss> losses;
  std::vector<Fault> faults;
  std::vector<Note> notes;
  std::optional<Failure> failure;  // the first, which ended the run

  // The report of a run that ended with `status`, as one line of JSON.
  std::string json(int status) const;
};

// The names of a loss's kind and rule, as the report gives them.
const char* kind_name(wordlist::LossKind kind);
const char* rule_name(wordlist::Rule rule);

}  // namespace viruvu::driver
