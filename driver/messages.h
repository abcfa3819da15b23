#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/dictionary.h"
#include "driver/found_lists.h"
#include "driver/options.h"
#include "driver/report.h"
#include "platform/console.h"
#include "platform/failure.h"
#include "platform/file_system.h"
#include "wordlist/code_page.h"
#include "wordlist/format_guess.h"
#include "wordlist/word_list.h"
#include "wordlist/word_stream.h"

namespace viruvu::driver {

// Every text the program shows, in one place. The texts on standard output
// are the program's own, fixed and relied on by those who read them; the
// reason of a failure goes to standard error as one line of its own,
// "viruvu: PATH: reason", after the run's line for that failure.
//
// Each failure returns the exit status of a run that fails, 1, so that a
// run can end with it.
class Messages final {
 public:
  explicit Messages(platform::Console& console) : console_(console) {}

  // From now on what the messages say is written into `report` too (none:
  // into no report), for --report.
  void report_to(Report* report);
  // A run's file, put in place at `path`; and the words an export wrote
  // into its list. Neither shows a line: the report takes them.
  void replaced(std::string_view path);
  void written(long words);

  void banner();
  void usage();
  void help();  // the usage text and the options
  void version();
  // --formats: each format's record, one line of JSON a format, in the
  // order --help lists them.
  void formats();
  // After "Invalid option entered.": the line that says which values an
  // option takes, when there is one, then the usage text.
  int invalid_option(const OptionError& error);
  // An option letter other than R, W and C.
  int invalid_letter();
  // Fewer arguments than the run needs: the usage text, and the reason,
  // with how to type a path among `arguments` that kept its closing quote;
  // `dictionary_only` when the run takes no list directory (--list, C).
  int arguments_missing(const std::vector<std::string>& arguments = {},
                        bool dictionary_only = false);

  // The run's two warning lines, then "Is this what you want? ", which the
  // run then reads the answer to (Run::confirmed()). With `assume_yes` the
  // question is answered y at once, and the answer is shown as if typed.
  // A merge's lines say what it does instead of what replacing does.
  void ask_export(bool assume_yes, std::string_view list_name, bool merge);
  void ask_import(bool assume_yes, std::string_view list_name, bool merge);
  // The list is on a standard stream, which nothing replaces.
  void ask_stream(bool assume_yes, platform::StandardStream stream, bool merge);

  // From now on every message goes to standard error: standard output
  // carries the word list.
  void to_standard_error();
  // How the messages name a standard stream where they would name a file.
  static std::string name_of(platform::StandardStream stream);
  // A list read from standard input, which then cannot answer the question.
  int question_unanswerable();
  // --report=- with a list on standard output, which carries the list.
  int report_and_list_on_output();
  // A merge onto standard output, which holds no list to add to.
  int merge_onto_standard_output();
  // An import from standard input that brought no word, which keeps the
  // dictionary at `path` and its `words` (none when they cannot be
  // counted); `left_out` words of it, if any, were left out.
  int no_word_from_input(std::string_view path, std::optional<int> words, int left_out);

  void dry_run();
  // The format a list is taken for, without --format, and why; the list is
  // on standard input when `of_standard_input`.
  void format_taken(const wordlist::FormatGuess& guess, bool of_standard_input);
  // A PERSONAL.LEX that is no UTF-8, read as text in the -c code page.
  void taken_in_code_page(int code_page);
  // On standard error, after a plain import: the list at `path` holds a
  // NUL character on line `line`; it holds UTF-8 text beyond ASCII.
  void no_text_noted(std::string_view path, std::size_t line);
  void utf8_noted(std::string_view path);
  // --identify: the same, as one line of JSON; or, for a file that holds a
  // dictionary, what its check found.
  void identified(const wordlist::FormatGuess& guess);
  // --identify: a file that is no text, a NUL byte on line `nul_line`.
  void identified_no_text(std::size_t nul_line);
  void identified_dictionary(const dictionary::CheckReport& report);
  void reading_dictionary();
  void creating_dictionary();
  void word_count(int count);
  // After the count, in a merge: how many words were added to the file and
  // how many it held already.
  // How many it left out, and the dictionary's own repeats it passed over,
  // complete the sum.
  void merged(int added, int already_there, int left_out, int repeats = 0);
  // Before the error of a dictionary too full for the words: how many it
  // would hold, or at least.
  void too_many(long words, bool at_least);
  // On standard error, once a run that reads or writes a list of bytes is
  // done: how many words that list splits at the bytes it takes as spaces,
  // `split`, and the way around; nothing when it splits none.
  void splits_noted(std::string_view path, bool export_run, int split);
  // On standard error, once an export to PERSONAL.LEX is done: how many of
  // the dictionary's words a plain import would not read back, `unread`
  // (written, or, `merged`, left out), and the way around; nothing when
  // there are none.
  void unread_noted(std::string_view path, bool merged, int unread);

  // On standard error: another run is replacing the file at `path`, and
  // this one waits up to `wait` for its turn.
  void waiting_for_turn(std::string_view path, std::chrono::seconds wait);
  // The run's turn at replacing the file at `path` did not come within
  // `wait`.
  int turn_not_given(std::string_view path, std::chrono::seconds wait);
  // The file at `path` takes no lock, for the lock's own reason.
  int cannot_lock(std::string_view path, const platform::Failure& reason);

  // A check: its first line, one line for each fault, then the last line,
  // for a sound dictionary, or for one that is damaged or could not be read
  // whole (which is a failure).
  void checking_dictionary();
  void fault(const dictionary::Fault& fault);
  void sound(int words, int blocks);
  int not_sound(std::string_view path, const dictionary::CheckReport& report);
  // A word a salvage keeps that the damage may have made: where it stood
  // and why it is doubtful, as the word is listed.
  void doubtful(const dictionary::Fault& fault);
  // After a salvage's list is written: how many words it recovered, how
  // many of them are doubtful, and how many damaged places it passed over.
  void recovered(int words, int doubtful, int places);
  // After an export that went past damage: the first it met, on standard
  // error only.
  void damage_met(std::string_view path, const dictionary::Fault& fault);
  // --salvage given with an option letter other than R.
  int salvage_without_export();

  int cannot_open(std::string_view path, const platform::Failure& reason);
  int cannot_create(std::string_view path, const platform::Failure& reason);
  int cannot_read(std::string_view path, const platform::Failure& reason);
  int cannot_write(std::string_view path, const platform::Failure& reason);
  // A step of building or reading the dictionary at `path` failed: the
  // step's line, with the routine's status where it has one, and why.
  int dictionary_failed(const dictionary::Status& status, std::string_view path);
  // The words of a new file could not all be written; the reason is the
  // file's, when it gives one.
  int words_not_written(std::string_view path, const platform::Failure& file_failure);
  int several_match(std::string_view path, const std::vector<std::string>& matches);
  int same_file(std::string_view dictionary, std::string_view word_list);
  int wide_text(std::string_view path, std::string_view encoding);
  int another_format(std::string_view path, std::string_view format);
  int code_page_unavailable(int code_page);
  // A new list of `rules`' format names its language, which --lang gives.
  int language_needed(const wordlist::FormatRules& rules);
  // A list of `rules`' format names its language by a number, and
  // `language` is a tag it knows none for.
  int language_unknown(const wordlist::FormatRules& rules, std::string_view language);
  // The list at `path` names its language, `named`; --lang gave another.
  int language_disagrees(std::string_view path, std::string_view named, std::string_view given);
  int list_and_directory();
  // A list the run cannot read as its format says.
  int list_failed(std::string_view path, const wordlist::ListTrouble& trouble);

  // --find: a list found, with its words (none when they could not be
  // counted: the lines after it say why); then how many lists were found,
  // and how many of them are in use.
  void found(const FoundList& list, std::optional<std::size_t> words);
  void found_total(std::size_t lists, std::size_t in_use);
  // --everywhere: its question, for an export onto `lists` lists or an
  // import from them.
  void ask_everywhere(bool assume_yes, std::size_t lists, bool export_run);
  // After the words of one list of many: what an export added to the
  // list, with the words it left out and the dictionary's own repeats it
  // passed over, or what an import took from it, and left out.
  void list_merged(const FoundList& list, int added, int already_there, int left_out, int repeats);
  void list_taken(const FoundList& list, int added, int already_there, int left_out);
  // A list whose program is in use, which an export leaves as it was.
  void list_in_use(const FoundList& list);
  // The end of an export onto every list: how many were merged onto, and
  // how many were left as they were, in use; or, when the merge onto
  // `list` failed, how many were merged onto before it, and how many come
  // after it.
  void everywhere_done(std::size_t merged, std::size_t in_use);
  int everywhere_stopped(const FoundList& list, std::size_t merged, std::size_t after);
  // --everywhere with an option that names one list, its format or its
  // language, or with --salvage, which builds on no merge.
  int everywhere_and(std::string_view option);

  // From now on, name every word that does not arrive as it was given (a
  // plain run without options shows none of these lines).
  // Words in the dictionary's bytes are shown as the characters of
  // `code_page`, or, without one, with their bytes above 0x7F in hex.
  void name_losses(const wordlist::CodePage* code_page);
  // A word that did not arrive as it was given; `left_out` when it is not
  // in the file the run makes (tally.h tells which).
  void lost(const wordlist::Loss& loss, bool left_out);

  // False, after saying why on standard error, when any message could not
  // be written whole.
  bool flush();

 private:
  // Every line whose text is not fixed is shown through these: on standard
  // output (or where the messages go) with its line end, and on standard
  // error, each with its control characters in hex.
  void line(std::string_view text);
  void error(std::string_view text);
  // The two lines of a question, each given without its line end.
  void ask(std::string_view first, std::string_view second, bool assume_yes);
  int invalid(std::string_view hint, std::string_view reason);
  // A failure, named `kind` in the report: its line, then the reason on
  // standard error about `path` (none for none).
  int fail(std::string_view kind, std::string_view first, std::string_view path,
           std::string_view reason);
  int read_failed(std::string_view kind, std::string_view path, std::string_view reason);
  // A command line the run cannot take, as the report names it.
  void usage_failed(std::string_view first, std::string_view reason);
  // A line on standard error about `path` that tells more than the run's
  // own lines, named `kind` in the report.
  void note(std::string_view kind, std::string_view path, const std::string& text);
  void report_loss(const wordlist::Loss& loss, bool left_out);
  std::string shown(std::string_view word, bool dictionary_bytes) const;
  std::string reason_of(const dictionary::Status& status) const;
  std::string damage_reason(const dictionary::Status& status) const;
  static std::string reason_of(const platform::Failure& failure);
  std::string described(const dictionary::Fault& fault) const;
  std::string what_of(const dictionary::Fault& fault) const;
  std::string order_of(const dictionary::Fault& fault) const;
  std::string why_doubtful(const dictionary::Fault& fault) const;
  std::string counts(int added, int already_there, int left_out, int repeats) const;

  platform::Console& console_;
  bool on_standard_error_ = false;  // where the messages go
  bool naming_losses_ = false;
  const wordlist::CodePage* code_page_ = nullptr;
  Report* report_ = nullptr;
};

}  // namespace viruvu::driver
