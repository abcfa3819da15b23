#include "driver/tally.h"

namespace viruvu::driver {
namespace {

// Whether a loss leaves a word of the source out of the file a run makes.
bool leaves_out(wordlist::LossKind kind) {
  using wordlist::LossKind;
  switch (kind) {
    case LossKind::not_in_code_page:
    case LossKind::reserved_first_byte:
    case LossKind::empty:
    case LossKind::refused:
    case LossKind::marked:
    case LossKind::not_in_charset:
      return true;
    case LossKind::changed:
    case LossKind::split:
    case LossKind::marks_taken_out:
    case LossKind::repeated:
    case LossKind::line_cut:
    case LossKind::kept_as_it_was:
    case LossKind::wrong_checksum:
    case LossKind::unread_ahead:
      break;
  }
  return false;
}

}  // namespace

void Tally::lost(const wordlist::Loss& loss) {
  using wordlist::LossKind;
  const bool left_out = leaves_out(loss.kind);
  if (left_out) ++left_out_;
  if (loss.kind == LossKind::split && loss.dictionary_bytes) ++split_;
  if (loss.kind == LossKind::unread_ahead || loss.rule.rule == wordlist::Rule::dot_command) {
    ++unread_ahead_;
  }
  say_.lost(loss, left_out);
}

}  // namespace viruvu::driver
