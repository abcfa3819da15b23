#include "platform/md5.h"

#include <gtest/gtest.h>

namespace viruvu::platform {
namespace {

// A list's checksum may be asked for more than once; it stays the digest of
// what was added, not becoming that of nothing.
TEST(Md5, EveryCallGivesTheSameDigest) {
  Md5 digest;
  digest.add("The quick brown fox jumps over the lazy dog");
  EXPECT_EQ(digest.hex(), "9e107d9d372bb6826bd81d3542a419d6");
  EXPECT_EQ(digest.hex(), "9e107d9d372bb6826bd81d3542a419d6");
}

// Bytes of every value, each byte as two lower-case hex digits.
TEST(Md5, EveryByteIsTwoHexDigits) {
  std::string bytes;
  for (int byte = 0; byte < 256; ++byte) bytes += static_cast<char>(byte);
  Md5 digest;
  digest.add(bytes);
  EXPECT_EQ(digest.hex(), "e2c865db4162bed963bfaa9ef6ac18f0");
}

}  // namespace
}  // namespace viruvu::platform
