#include "dictionary/order.h"

#include <algorithm>

namespace viruvu::dictionary {
namespace {

// The byte at i, with the end of the span read as a terminating NUL.
int byte_at(std::span<const std::uint8_t> text, std::size_t i) {
  return i < text.size() ? text[i] : 0;
}

}  // namespace

int compare_texts(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
  const std::size_t length = std::max(a.size(), b.size());
  for (std::size_t i = 0; i < length; ++i) {
    const int difference = byte_at(a, i) - byte_at(b, i);
    if (difference != 0 || byte_at(a, i) == 0) return difference;
  }
  return 0;
}

}  // namespace viruvu::dictionary
