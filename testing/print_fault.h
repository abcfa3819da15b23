#pragma once

// How GoogleTest shows a dictionary's fault when a test fails: its fields by
// name, rather than its bytes.

#include <ostream>

#include "dictionary/fault.h"

namespace viruvu::dictionary {

inline void PrintTo(const Fault& fault, std::ostream* out) {
  *out << "{kind " << static_cast<int>(fault.kind) << ", block " << fault.block << "-"
       << fault.last_block << ", entry " << fault.entry << "-" << fault.last_entry << ", offset "
       << fault.offset << ", length " << fault.length << ", found " << fault.found << ", expected "
       << fault.expected << ", key " << fault.key << "-" << fault.last_key << ", damage "
       << static_cast<int>(fault.damage) << ", word '" << fault.word << "' to '" << fault.last_word
       << "', other '" << fault.other << "' of entry " << fault.other_entry
       << (fault.sorts_after ? ", sorts after" : "") << ", reason '" << fault.reason.detail << "'}";
}

}  // namespace viruvu::dictionary
