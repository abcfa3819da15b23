#pragma once

#include <cstdint>
#include <span>

namespace viruvu::dictionary {

// The dictionary order: the texts are compared byte by byte as unsigned
// values up to their terminating NUL (or the end of the span), and a text
// that is a proper prefix of another sorts first. So "Zebra" < "apple".
// Returns a negative, zero or positive value as a is less, equal or greater.
int compare_texts(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b);

}  // namespace viruvu::dictionary
