#pragma once

#include <vector>

#include "dictionary/fault.h"
#include "dictionary/placed_word.h"

namespace viruvu::dictionary {

// A fault of the single entry n.
Fault entry_fault(FaultKind kind, int n);

// `word` breaks the order: it sorts before `other`, a word in order before
// it, or, `sorts_after`, after `other`, which follows it.
Fault out_of_order_fault(const PlacedWord& word, const PlacedWord& other, bool sorts_after);

// A file that ends `length` bytes into its header.
Fault header_cut_fault(std::uint64_t length);

// `length` bytes after the last block, from where entry n would begin.
Fault bytes_after_fault(int n, std::uint64_t length);

// Adds `fault` to `faults`, in the order of the file: an entry's fault that
// continues the last one's run (the next entry of the same block, with the
// same fault) makes that run one entry longer instead.
void add_fault(std::vector<Fault>& faults, Fault fault);

}  // namespace viruvu::dictionary
