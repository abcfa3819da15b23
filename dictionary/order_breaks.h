#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace viruvu::dictionary {

// A word that breaks the dictionary order, and the word in order it is
// held against.
struct OrderBreak {
  std::size_t index;  // of the word that breaks the order
  std::size_t other;  // of a word left in order: the nearest before it, or after it
  bool sorts_after;   // `other` follows it, and it sorts after `other`

  bool operator==(const OrderBreak&) const = default;
};

// The words of `texts`, given in the order of the file, that break the
// dictionary order: the fewest whose removal leaves the rest in order (each
// no less than the one before it), the words outside a longest
// non-decreasing run. For apple, zebra, mango, pear that is zebra, not
// mango. Where runs as long keep different words, the one kept keeps the
// earlier: of grape, fig it is fig that breaks the order. Each is held
// against the nearest word left in order before it, when it sorts before
// that one, or else against the nearest after it, which it then sorts
// after. In the order of `texts`; bytes are compared unsigned.
std::vector<OrderBreak> order_breaks(const std::vector<std::string>& texts);

}  // namespace viruvu::dictionary
