#include "dictionary/faults.h"

namespace viruvu::dictionary {
namespace {

// The faults that a run of entries shares: what holds for one entry of it
// holds for the next.
bool runs_on(FaultKind kind) {
  return kind == FaultKind::not_a_word || kind == FaultKind::empty_among_words ||
         kind == FaultKind::not_empty_after_end || kind == FaultKind::unreadable;
}

}  // namespace

Fault entry_fault(FaultKind kind, int n) {
  return {.kind = kind,
          .block = n / DICT_ENTRIES_PER_BLOCK,
          .entry = n,
          .last_entry = n,
          .offset = DICT_HEADER_SIZE + std::uint64_t{DICT_ENTRY_SIZE} * static_cast<unsigned>(n)};
}

Fault out_of_order_fault(const PlacedWord& word, const PlacedWord& other, bool sorts_after) {
  Fault fault = entry_fault(FaultKind::out_of_order, word.n);
  fault.word = fault.last_word = word.text;
  fault.other = other.text;
  fault.other_entry = other.n;
  fault.sorts_after = sorts_after;
  return fault;
}

Fault header_cut_fault(std::uint64_t length) {
  return {.kind = FaultKind::header_cut, .offset = length, .found = length};
}

Fault bytes_after_fault(int n, std::uint64_t length) {
  Fault fault = entry_fault(FaultKind::bytes_after_end, n);
  fault.entry = fault.last_entry = -1;
  fault.length = length;
  return fault;
}

void add_fault(std::vector<Fault>& faults, Fault fault) {
  if (!faults.empty()) {
    Fault& last = faults.back();
    if (runs_on(fault.kind) && last.kind == fault.kind && last.damage == fault.damage &&
        last.block == fault.block && last.last_entry + 1 == fault.entry &&
        last.reason == fault.reason) {
      last.last_entry = fault.last_entry;
      return;
    }
  }
  faults.push_back(std::move(fault));
}

}  // namespace viruvu::dictionary
