#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dictionary/dictionary.h"
#include "platform/console.h"
#include "wordlist/word_stream.h"

namespace viruvu::driver {

// Every text the program shows, in one place. The texts on standard output
// are the program's own, fixed and relied on by those who read them; the
// reason of a failure goes to standard error as one line of its own,
// "viruvu: PATH: reason", after the run's line for that failure.
//
// Each failure returns the exit status of a run that fails, 1, so that a
// run can end with it.
class Messages final : public wordlist::Losses {
 public:
  explicit Messages(platform::Console& console) : console_(console) {}

  void banner();
  void usage();
  void help();  // the usage text and the options
  void version();
  void invalid_option();

  // The run's two warning lines, then "Is this what you want? ". True when
  // the answer's first character is y or Y; anything else, or the end of
  // input, declines. With `assume_yes` the question is answered y at once,
  // and the answer is shown as if typed.
  bool confirm_export(bool assume_yes);
  bool confirm_import(bool assume_yes);

  void reading_dictionary();
  void creating_dictionary();
  void word_count(int count);

  int cannot_open(std::string_view path, std::string_view reason);
  int cannot_create(std::string_view path, std::string_view reason);
  int cannot_read(std::string_view path, std::string_view reason);
  int cannot_write(std::string_view path, std::string_view reason);
  // A step of building or reading the dictionary at `path` failed.
  int dictionary_failed(dictionary::Status status, std::string_view path, std::string_view reason);
  int several_match(std::string_view path, const std::vector<std::string>& matches);
  int same_file(std::string_view dictionary, std::string_view word_list);
  int wide_text(std::string_view path, std::string_view encoding);
  int code_page_unavailable(int code_page);

  void not_in_code_page(int code_page, std::string_view text) override;

  // False when any message could not be written whole.
  bool flush() { return console_.flush(); }

 private:
  bool confirm(std::string_view first, std::string_view second, bool assume_yes);
  int fail(std::string_view line, std::string_view path, std::string_view reason);

  platform::Console& console_;
};

}  // namespace viruvu::driver
