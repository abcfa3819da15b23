/*
 * Turns a filled-in Report into one line of JSON, and gives the fixed names that stand for loss
 * kinds and rules in it. Report::json builds the outer object; a helper for each nested part
 * returns its piece as finished JSON text, which json then places under its key. A part that the
 * run never set becomes null, so that a reader can tell it from a zero or an empty list. Nothing
 * here changes the report or keeps state between calls.
 */
#include "driver/report.h"

#include <algorithm>

#include "driver/json.h"

namespace viruvu::driver {
namespace {

// For numbers only, since std::to_string takes nothing else. A set value of 0 gives 0, and an
// unset one gives null.
template <typename T>
std::string optional_of(const std::optional<T>& value) {
  return value ? std::to_string(*value) : "null";
}

// The order of the losses is kept, and no losses give an empty array, not null. Text fields that a
// loss left unset come out as empty strings.
std::string losses_of(const std::vector<Report::Loss>& losses) {
  std::vector<std::string> values;
  for (const auto& loss : losses) {
    values.push_back(json_object({{"kind", json_string(loss.kind)},
                                  {"rule", json_string(loss.rule)},
                                  {"word", json_string(loss.word)},
                                  {"kept", json_string(loss.kept)},
                                  {"detail", json_string(loss.detail)},
                                  {"left_out", json_bool(loss.left_out)}}));
  }
  return json_array(values);
}

std::string faults_of(const std::vector<Report::Fault>& faults) {
  std::vector<std::string> values;
  for (const auto& fault : faults) {
    values.push_back(
        json_object({{"place", json_string(fault.place)}, {"what", json_string(fault.what)}}));
  }
  return json_array(values);
}

std::string notes_of(const std::vector<Report::Note>& notes) {
  std::vector<std::string> values;
  for (const auto& note : notes) {
    values.push_back(
        json_object({{"kind", json_string(note.kind)}, {"text", json_string(note.text)}}));
  }
  return json_array(values);
}

// Null means that no merge was reported; a merge that added nothing still gives an object, with
// "added" at 0.
std::string merged_of(const std::optional<Report::Merged>& merged) {
  if (!merged) return "null";
  return json_object({{"added", std::to_string(merged->added)},
                      {"already_there", std::to_string(merged->already_there)},
                      {"repeats", std::to_string(merged->repeats)}});
}

std::string recovered_of(const std::optional<Report::Recovered>& recovered) {
  if (!recovered) return "null";
  return json_object({{"words", std::to_string(recovered->words)},
                      {"doubtful", std::to_string(recovered->doubtful)},
                      {"places", std::to_string(recovered->places)}});
}

// The text fields are passed through json_string, as paths and system reasons may hold quotes or
// backslashes that would otherwise break the JSON.
std::string failure_of(const std::optional<Report::Failure>& failure) {
  if (!failure) return "null";
  return json_object({{"kind", json_string(failure->kind)},
                      {"line", json_string(failure->line)},
                      {"path", json_string(failure->path)},
                      {"reason", json_string(failure->reason)}});
}

// The words `losses` left out.
std::ptrdiff_t left_out_by(const std::vector<Report::Loss>& losses) {
  // Counts only the losses flagged `left_out`; a word kept in a changed form is listed but not
  // counted. Three losses, one of them kept changed, give 2.
  return std::count_if(losses.begin(), losses.end(),
                       [](const Report::Loss& loss) { return loss.left_out; });
}

}  // namespace

// The exit status is passed in because the report does not store it. "left_out" is worked out here
// from `losses`, so the number cannot disagree with the list beside it. `made` is a plain string
// whose empty value stands for no file, and so becomes null, while an empty `format`, `told_by` or
// `language` stays an empty string. For "sound", the condition asks whether a verdict exists, not
// what it is: a damaged dictionary gives false, and a run without a check gives null.
std::string Report::json(int status) const {
  return json_object({
             {"status", std::to_string(status)},
             {"run", json_string(run)},
             {"dry_run", json_bool(dry_run)},
             {"format", json_string(format)},
             {"told_by", json_string(told_by)},
             {"language", json_string(language)},
             {"list_code_page", optional_of(list_code_page)},
             {"made", made.empty() ? "null" : json_string(made)},
             {"words", optional_of(words)},
             {"written", optional_of(written)},
             {"left_out", std::to_string(left_out_by(losses))},
             {"merged", merged_of(merged)},
             {"recovered", recovered_of(recovered)},
             {"sound", sound ? json_bool(*sound) : "null"},
             {"blocks", std::to_string(blocks)},
             {"would_hold", optional_of(would_hold)},
             {"losses", losses_of(losses)},
             {"faults", faults_of(faults)},
             {"notes", notes_of(notes)},
             {"failure", failure_of(failure)},
         }) +
         "\n";
}

// These strings are part of the report's format: renaming an enumerator leaves them as they are,
// and changing one changes what scripts read. The pointers are to string literals, so the caller
// frees nothing. The switch has no default, which lets a compiler that warns about unhandled
// enumerators point out a new kind.
const char* kind_name(wordlist::LossKind kind) {
  using wordlist::LossKind;
  switch (kind) {
    case LossKind::not_in_code_page:
      return "not_in_code_page";
    case LossKind::reserved_first_byte:
      return "reserved_first_byte";
    case LossKind::empty:
      return "empty";
    case LossKind::changed:
      return "changed";
    case LossKind::split:
      return "split";
    case LossKind::refused:
      return "refused";
    case LossKind::marked:
      return "marked";
    case LossKind::marks_taken_out:
      return "marks_taken_out";
    case LossKind::repeated:
      return "repeated";
    case LossKind::not_in_charset:
      return "not_in_charset";
    case LossKind::line_cut:
      return "line_cut";
    case LossKind::kept_as_it_was:
      return "kept_as_it_was";
    case LossKind::wrong_checksum:
      return "wrong_checksum";
    case LossKind::unread_ahead:
      return "unread_ahead";
  }
  // Reached only by a value that matches no case above.
  return "";
}

// Works as kind_name does, and a new rule needs its case here too.
const char* rule_name(wordlist::Rule rule) {
  using wordlist::Rule;
  switch (rule) {
    // A loss that no rule explains has an empty name, the same as the default of
    // Report::Loss::rule.
    case Rule::none:
      return "";
    case Rule::hunspell_forbids:
      return "hunspell_forbids";
    case Rule::hunspell_forbidden:
      return "hunspell_forbidden";
    case Rule::hunspell_affix_model:
      return "hunspell_affix_model";
    case Rule::aspell_letters:
      return "aspell_letters";
    case Rule::libreoffice_comment:
      return "libreoffice_comment";
    case Rule::libreoffice_marks:
      return "libreoffice_marks";
    case Rule::libreoffice_soft_hyphen:
      return "libreoffice_soft_hyphen";
    case Rule::libreoffice_marks_taken_out:
      return "libreoffice_marks_taken_out";
    case Rule::several_words:
      return "several_words";
    case Rule::enchant_comment:
      return "enchant_comment";
    case Rule::chrome_length:
      return "chrome_length";
    case Rule::another_header:
      return "another_header";
    case Rule::vim_comment:
      return "vim_comment";
    case Rule::vim_directive:
      return "vim_directive";
    case Rule::vim_flags:
      return "vim_flags";
    case Rule::vim_bad_word:
      return "vim_bad_word";
    case Rule::vim_flags_taken_out:
      return "vim_flags_taken_out";
    case Rule::space_in_bytes:
      return "space_in_bytes";
    case Rule::space_in_bytes_ahead:
      return "space_in_bytes_ahead";
    case Rule::dot_command:
      return "dot_command";
    case Rule::dot_command_ahead:
      return "dot_command_ahead";
    case Rule::layout_argument_ahead:
      return "layout_argument_ahead";
    case Rule::layout_end_ahead:
      return "layout_end_ahead";
  }
  return "";
}

}  // namespace viruvu::driver
