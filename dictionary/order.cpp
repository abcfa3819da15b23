#include "dictionary/order.h"

namespace viruvu::dictionary {
namespace {

// The byte at i, with the end of the span read as a terminating NUL.
int byte_at(std::span<const std::uint8_t> text, std::size_t i) {
  return i < text.size() ? text[i] : 0;
}

}  // namespace

// Past the end of both spans every byte reads as NUL, so the loop ends at
// the latest there.
int compare_texts(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
  for (std::size_t i = 0;; ++i) {
    const int from_a = byte_at(a, i);
    const int difference = from_a - byte_at(b, i);
    if (difference != 0 || from_a == 0) return difference;
  }
}

}  // namespace viruvu::dictionary
