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

// Each byte of the digest is two lower-case hex digits, a small one with
// its leading zero (the digest of nothing has three: 00, 04 and 09).
TEST(Md5, EveryByteIsTwoHexDigits) {
  struct Case {
    std::string bytes;
    std::string digest;
  };
  std::string every_byte;
  for (int byte = 0; byte < 256; ++byte) every_byte += static_cast<char>(byte);
  const Case cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {every_byte, "e2c865db4162bed963bfaa9ef6ac18f0"},
  };
  for (const auto& c : cases) {
    Md5 digest;
    digest.add(c.bytes);
    EXPECT_EQ(digest.hex(), c.digest) << c.bytes.size();
  }
}

}  // namespace
}  // namespace viruvu::platform
