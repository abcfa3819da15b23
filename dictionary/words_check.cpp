/*
 * Finds entries that hold no word and words that stand out of order. WordsCheck::take judges
 * entries as they come, each word against the one before it, while order_faults weighs a whole
 * list at once and joins neighbouring breaks into runs.
 */
#include "dictionary/words_check.h"

#include "dictionary/faults.h"
#include "dictionary/order_breaks.h"
#include "dictionary/read_entry.h"

namespace viruvu::dictionary {
namespace {

// Whether `fault` goes on the run that `last` ends.
bool continues(const Fault& last, const Fault& fault) {
  return last.block == fault.block && last.last_entry + 1 == fault.entry &&
         last.other_entry == fault.other_entry && last.sorts_after == fault.sorts_after;
}

}  // namespace

std::optional<Fault> word_fault(int n, const DictionaryEntry& entry) {
  EntryKind kind = kind_of(entry);
  // Bytes that read both as a changed fill and as a word count as a word here.
  if (kind == EntryKind::changed_fill && kind_as_text(entry) == EntryKind::word) {
    kind = EntryKind::word;
  }
  if (kind == EntryKind::word) return std::nullopt;
  if (kind == EntryKind::empty) return entry_fault(FaultKind::empty_among_words, n);
  Fault fault = entry_fault(FaultKind::not_a_word, n);
  fault.damage = kind;
  return fault;
}

std::vector<Fault> order_faults(const PlacedWords& words) {
  std::vector<std::string> texts;
  texts.reserve(words.size());
  for (const PlacedWord& word : words) texts.push_back(word.text);
  std::vector<Fault> faults;
  for (const OrderBreak& at : order_breaks(texts)) {
    Fault fault = out_of_order_fault(words[at.index], words[at.other], at.sorts_after);
    // Entries 4, 5 and 6 of one block, breaking order alike against the same entry, give one fault
    // whose last_entry is 6.
    if (!faults.empty() && continues(faults.back(), fault)) {
      faults.back().last_entry = fault.entry;
      faults.back().last_word = fault.word;
      continue;
    }
    faults.push_back(std::move(fault));
  }
  return faults;
}

std::optional<Fault> WordsCheck::take(int n, const DictionaryEntry& entry) {
  if (auto fault = word_fault(n, entry)) return fault;
  const PlacedWord word{.n = n, .text = text_of(entry)};
  std::optional<Fault> fault;
  if (previous_ && word.text < previous_->text) fault = out_of_order_fault(word, *previous_, false);
  // Moves on even past a misplaced word: of "pear", "apple", "banana" only "apple" is named.
  previous_ = word;
  return fault;
}

}  // namespace viruvu::dictionary
