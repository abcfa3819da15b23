#include "dictionary/entry_kind.h"

#include <algorithm>
#include <functional>
#include <numeric>

namespace viruvu::dictionary {
namespace {

constexpr std::uint8_t kFirstTextByte = 0x20;

// A marker or an empty entry with one of its bytes changed, as a bit that
// flips leaves it: with its first byte changed it would pass for a word.
bool is_changed_fill(const DictionaryEntry& entry) {
  for (const std::uint8_t fill : {DICT_LOW_MARKER, DICT_HIGH_MARKER, DICT_EMPTY_FILL}) {
    const DictionaryEntry filled = filled_entry(fill);
    const auto same = std::inner_product(entry.begin(), entry.end(), filled.begin(), 0,
                                         std::plus<>(), std::equal_to<>());
    if (same == DICT_ENTRY_SIZE - 1) return true;
  }
  return false;
}

}  // namespace

EntryKind kind_of(const DictionaryEntry& entry) {
  if (entry == filled_entry(DICT_LOW_MARKER)) return EntryKind::low_marker;
  if (entry == filled_entry(DICT_HIGH_MARKER)) return EntryKind::high_marker;
  if (entry == filled_entry(DICT_EMPTY_FILL)) return EntryKind::empty;
  if (is_changed_fill(entry)) return EntryKind::changed_fill;
  return kind_as_text(entry);
}

EntryKind kind_as_text(const DictionaryEntry& entry) {
  if (entry[0] == 0) return EntryKind::begins_with_nul;
  if (entry[0] >= DICT_HIGH_MARKER) return EntryKind::reserved_first_byte;

  const auto end = std::find(entry.begin(), entry.end(), 0);
  if (end == entry.end()) return EntryKind::no_nul;
  const auto below_text = [](std::uint8_t byte) { return byte < kFirstTextByte; };
  if (std::any_of(entry.begin(), end, below_text)) return EntryKind::control_byte;
  const auto not_nul = [](std::uint8_t byte) { return byte != 0; };
  if (std::any_of(end, entry.end(), not_nul)) return EntryKind::bytes_after_text;
  return EntryKind::word;
}

}  // namespace viruvu::dictionary
