#include "dictionary/words_check.h"

#include "dictionary/faults.h"
#include "dictionary/order.h"
#include "dictionary/read_entry.h"

namespace viruvu::dictionary {

std::optional<Fault> WordsCheck::take(int n, const DictionaryEntry& entry) {
  // A word of one letter and 20 bytes of 0xFD or 0xFE is sound, though a
  // marker with its first byte changed reads so too: such a marker is found
  // by its absence instead, the words then running on without their end.
  EntryKind kind = kind_of(entry);
  if (kind == EntryKind::changed_fill && kind_as_text(entry) == EntryKind::word) {
    kind = EntryKind::word;
  }
  if (kind == EntryKind::empty) return entry_fault(FaultKind::empty_among_words, n);
  if (kind != EntryKind::word) {
    Fault fault = entry_fault(FaultKind::not_a_word, n);
    fault.damage = kind;
    return fault;
  }
  const bool in_order = !previous_ || compare_texts(*previous_, entry) <= 0;
  std::optional<Fault> fault;
  if (!in_order) {
    fault = entry_fault(FaultKind::out_of_order, n);
    fault->word = text_of(entry);
    fault->previous = text_of(*previous_);
  }
  previous_ = entry;
  return fault;
}

}  // namespace viruvu::dictionary
