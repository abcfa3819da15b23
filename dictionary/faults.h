#pragma once

#include <vector>

#include "dictionary/fault.h"

namespace viruvu::dictionary {

// A fault of the single entry n.
Fault entry_fault(FaultKind kind, int n);

// `length` bytes after the last block, from where entry n would begin.
Fault bytes_after_fault(int n, std::uint64_t length);

// Adds `fault` to `faults`, in the order of the file: an entry's fault that
// continues the last one's run (the next entry of the same block, with the
// same fault) makes that run one entry longer instead.
void add_fault(std::vector<Fault>& faults, Fault fault);

}  // namespace viruvu::dictionary
