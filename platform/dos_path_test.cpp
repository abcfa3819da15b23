#include "platform/dos_path.h"

#include <gtest/gtest.h>

namespace viruvu::platform {
namespace {

TEST(DosPath, JoinAlwaysInsertsABackslash) {
  EXPECT_EQ(join_path("C:\\WP", "QN.D02"), "C:\\WP\\QN.D02");
  EXPECT_EQ(join_path("C:\\WP\\", "QN.D02"), "C:\\WP\\\\QN.D02");
  EXPECT_EQ(join_path("/home/ann/text", "PERSONAL.LEX"), "/home/ann/text\\PERSONAL.LEX");
  EXPECT_EQ(join_path("", "QN.D02"), "\\QN.D02");
}

TEST(DosPath, HostPathIsTheHostsForm) {
#ifdef _WIN32
  // Windows takes the path as it is.
  EXPECT_EQ(host_path("C:\\WP\\QN.D02"), "C:\\WP\\QN.D02");
  EXPECT_EQ(host_path("C:WP\\QN.D02"), "C:WP\\QN.D02");
  EXPECT_EQ(host_path("\\\\server\\share\\QN.D02"), "\\\\server\\share\\QN.D02");
#else
  // POSIX: every backslash becomes a slash.
  EXPECT_EQ(host_path("/home/ann/wp\\QN.D02"), "/home/ann/wp/QN.D02");
  EXPECT_EQ(host_path("/home/ann/wp/\\QN.D02"), "/home/ann/wp//QN.D02");
  EXPECT_EQ(host_path("a\\b\\\\c"), "a/b//c");
#endif
  EXPECT_EQ(host_path("plain/path"), "plain/path");
}

}  // namespace
}  // namespace viruvu::platform
