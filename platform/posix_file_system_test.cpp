// What the file system does on POSIX only: FIFOs and devices, modes,
// owners and links.

#include "platform/posix_file_system.h"

#include <acl/libacl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstring>

#include "platform/posix_descriptor.h"
#include "testing/extended_attributes.h"
#include "testing/host_file_system_fixture.h"
#include "testing/long_path.h"

namespace viruvu::platform {
namespace {

using namespace std::chrono_literals;

using testing::bytes_of;
using testing::read_file;
using testing::write_file;
using PosixFileSystemTest = testing::HostFileSystemTest;

mode_t mode_of(const std::string& path) {
  struct stat status;
  return ::lstat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

TEST_F(PosixFileSystemTest, OnlyRegularFilesAreOpenedOrReplaced) {
  ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0644), 0);  // opening must not wait for a writer
  for (const std::string& path : {dir.file("fifo"), std::string("/dev/null")}) {
    EXPECT_EQ(fs.open(path, OpenMode::read), nullptr) << path;
    EXPECT_EQ(fs.open(path, OpenMode::update), nullptr) << path;
    EXPECT_EQ(fs.create_replacement(path), nullptr) << path;
  }
  EXPECT_EQ(dir.file_names(), (std::set<std::string>{"fifo"}));
}

// /dev/stdin on a pipe is such a link: /proc/self/fd/0, which shows the
// pipe as "pipe:[4711]", a name no path has.
TEST_F(PosixFileSystemTest, ALinkToAPipeIsNoRegularFile) {
  int ends[2];
  ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
  const Descriptor read_end(ends[0]);
  const Descriptor write_end(ends[1]);
  const std::string fd = std::to_string(read_end.get());
  for (const std::string& path : {"/proc/self/fd/" + fd, "/dev/fd/" + fd}) {
    SCOPED_TRACE(path);
    const Failure not_regular(Failure::Kind::not_regular);
    EXPECT_EQ(fs.open(path, OpenMode::read), nullptr);
    EXPECT_EQ(fs.failure(), not_regular);
    EXPECT_EQ(fs.create_replacement(path), nullptr);
    EXPECT_EQ(fs.failure(), not_regular);
    EXPECT_EQ(fs.lock(path, 0ms).lock, nullptr);
    EXPECT_EQ(fs.failure(), not_regular);
    EXPECT_EQ(fs.identify(path), std::nullopt);
    EXPECT_EQ(fs.failure(), not_regular);
  }
}

// A run refuses to replace a device or a directory; its lock, taken first,
// refuses them too, without opening them (a device may do something when
// opened).
TEST_F(PosixFileSystemTest, NoLockIsTakenForADeviceOrADirectory) {
  ASSERT_EQ(::symlink("/dev/full", dir.file("device").c_str()), 0);
  ASSERT_EQ(::mkdir(dir.file("folder").c_str(), 0755), 0);
  EXPECT_EQ(fs.lock(in_dir("device"), 0ms).lock, nullptr);
  EXPECT_EQ(fs.failure(), Failure(Failure::Kind::not_regular));
  EXPECT_EQ(fs.lock(in_dir("folder"), 0ms).lock, nullptr);
  EXPECT_EQ(fs.failure(), Failure("Is a directory"));
}

TEST_F(PosixFileSystemTest, AReplacementIsPrivateUntilCommitted) {
  write_file(dir.file("f"), "old");
  ASSERT_EQ(::chmod(dir.file("f").c_str(), 0644), 0);
  auto replacement = fs.create_replacement(in_dir("f"));
  ASSERT_NE(replacement, nullptr);
  replacement->file().write_at(0, bytes_of("new"));

  const std::string temporary = temporary_beside("f");
  EXPECT_EQ(mode_of(dir.file(temporary)), 0600u);
  EXPECT_EQ(read_file(dir.file("f")), "old");

  EXPECT_TRUE(replacement->commit());
  EXPECT_EQ(read_file(dir.file("f")), "new");
  EXPECT_EQ(mode_of(dir.file("f")), 0644u);
  EXPECT_EQ(dir.file_names(), (std::set<std::string>{"f"}));
}

TEST_F(PosixFileSystemTest, AFailedCommitLeavesNoTrace) {
  auto replacement = fs.create_replacement(in_dir("f"));
  ASSERT_EQ(::mkdir(dir.file("f").c_str(), 0755), 0);  // a directory took the name meanwhile
  EXPECT_FALSE(replacement->commit());
  replacement.reset();
  EXPECT_EQ(dir.file_names(), (std::set<std::string>{"f"}));
}

TEST_F(PosixFileSystemTest, AnOldFileKeepsItsModeAndANewOneGetsTheDefault) {
  struct Case {
    std::optional<mode_t> old_mode;  // none: no old file
    mode_t umask;
    mode_t mode;
  };
  const Case cases[] = {
      {std::nullopt, 027, 0640}, {std::nullopt, 0, 0666}, {0604, 077, 0604},
      {0600, 0, 0600},           {02640, 022, 02640},  // the set-group-ID bit too
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.old_mode ? *c.old_mode : 0);
    ::unlink(dir.file("f").c_str());
    if (c.old_mode) {
      write_file(dir.file("f"), "old");
      ASSERT_EQ(::chmod(dir.file("f").c_str(), *c.old_mode), 0);
    }
    const mode_t old_mask = ::umask(c.umask);
    EXPECT_TRUE(replace_with(in_dir("f"), "new"));
    ::umask(old_mask);
    EXPECT_EQ(mode_of(dir.file("f")), c.mode);
  }
}

TEST_F(PosixFileSystemTest, LinksAreFollowedAndStayLinks) {
  ASSERT_EQ(::mkdir(dir.file("elsewhere").c_str(), 0755), 0);
  write_file(dir.file("elsewhere/target"), "old");
  ASSERT_EQ(::symlink("elsewhere/target", dir.file("relative").c_str()), 0);
  ASSERT_EQ(::symlink(dir.file("relative").c_str(), dir.file("absolute").c_str()), 0);
  ASSERT_EQ(::symlink("elsewhere/new", dir.file("dangling").c_str()), 0);

  EXPECT_TRUE(replace_with(in_dir("absolute"), "new"));
  EXPECT_EQ(read_file(dir.file("elsewhere/target")), "new");
  EXPECT_TRUE(replace_with(in_dir("dangling"), "created"));
  EXPECT_EQ(read_file(dir.file("elsewhere/new")), "created");

  for (const char* link : {"relative", "absolute", "dangling"}) {
    struct stat status;
    ASSERT_EQ(::lstat(dir.file(link).c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode)) << link;
  }
  EXPECT_EQ(dir.file_names(),
            (std::set<std::string>{"elsewhere", "relative", "absolute", "dangling"}));
  EXPECT_EQ(fs.identify(in_dir("absolute")), fs.identify(in_dir("elsewhere\\target")));
}

TEST_F(PosixFileSystemTest, ALinkLoopIsRefused) {
  ASSERT_EQ(::symlink("b", dir.file("a").c_str()), 0);
  ASSERT_EQ(::symlink("a", dir.file("b").c_str()), 0);
  EXPECT_EQ(fs.create_replacement(in_dir("a")), nullptr);
}

TEST_F(PosixFileSystemTest, AWriteProtectedFileIsNotReplaced) {
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser may write any file";
  write_file(dir.file("f"), "old");
  ASSERT_EQ(::chmod(dir.file("f").c_str(), 0444), 0);
  EXPECT_EQ(fs.create_replacement(in_dir("f")), nullptr);
}

// Records the order of the calls that make a replacement durable.
class RecordingCalls final : public DurabilityCalls {
 public:
  int fsync(int fd) override {
    struct stat status;
    ::fstat(fd, &status);
    calls.push_back(S_ISDIR(status.st_mode) ? "flush directory" : "flush file");
    return DurabilityCalls::fsync(fd);
  }
  int renameat(int from_directory, const char* from, int to_directory, const char* to) override {
    calls.push_back("rename");
    return DurabilityCalls::renameat(from_directory, from, to_directory, to);
  }
  std::vector<std::string> calls;
};

TEST_F(PosixFileSystemTest, TheNewFileIsOnDiskBeforeTheRenameAndTheRenameAfter) {
  RecordingCalls calls;
  const auto watched = posix_file_system(calls);
  for (const bool existing : {false, true}) {
    SCOPED_TRACE(existing ? "over an old file" : "a new file");
    calls.calls.clear();
    auto replacement = watched->create_replacement(in_dir("f"));
    ASSERT_NE(replacement, nullptr);
    replacement->file().write_at(0, bytes_of("new"));
    EXPECT_TRUE(calls.calls.empty());
    ASSERT_TRUE(replacement->commit());
    EXPECT_EQ(calls.calls, (std::vector<std::string>{"flush file", "rename", "flush directory"}));
    EXPECT_EQ(read_file(dir.file("f")), "new");
  }
}

// Fails one of the calls that make a replacement durable with EIO, as a
// disk that lost a write reports it.
class FailingCalls final : public DurabilityCalls {
 public:
  explicit FailingCalls(std::string failing) : failing_(std::move(failing)) {}
  int fsync(int fd) override {
    struct stat status;
    ::fstat(fd, &status);
    return fails(S_ISDIR(status.st_mode) ? "flush directory" : "flush file")
               ? -1
               : DurabilityCalls::fsync(fd);
  }
  int close(int fd) override {
    const int closed = DurabilityCalls::close(fd);
    return fails("close") ? -1 : closed;
  }
  int renameat(int from_directory, const char* from, int to_directory, const char* to) override {
    return fails("rename") ? -1 : DurabilityCalls::renameat(from_directory, from, to_directory, to);
  }

 private:
  bool fails(const std::string& call) {
    if (call != failing_) return false;
    errno = EIO;
    return true;
  }
  std::string failing_;
};

// A new file the system could not flush, close or rename fails the
// replacement with the system's words and leaves the old file as it was,
// and no other; one whose directory it could not flush is in place.
TEST_F(PosixFileSystemTest, AReplacementTheSystemCouldNotMakeDurableFailsInItsWords) {
  for (const std::string call : {"flush file", "close", "rename", "flush directory"}) {
    SCOPED_TRACE(call);
    write_file(dir.file("f"), "old");
    FailingCalls calls(call);
    const auto failing = posix_file_system(calls);
    const bool in_place = call == "flush directory";
    {
      auto replacement = failing->create_replacement(in_dir("f"));
      ASSERT_NE(replacement, nullptr);
      replacement->file().write_at(0, bytes_of("new"));
      EXPECT_EQ(replacement->commit(), in_place);
      EXPECT_EQ(replacement->failure(), in_place ? Failure() : Failure("Input/output error"));
    }
    EXPECT_EQ(read_file(dir.file("f")), in_place ? "new" : "old");
    EXPECT_EQ(dir.file_names(), std::set<std::string>{"f"});
  }
}

TEST_F(PosixFileSystemTest, AccessControlListAndAttributesAreKept) {
  write_file(dir.file("f"), "old");
  ASSERT_EQ(::chmod(dir.file("f").c_str(), 02640), 0);
  // Shared with one user, not with the file's group.
  const acl_t acl = ::acl_from_text("u::rw-,u:65534:r--,g::---,m::r--,o::---");
  ASSERT_NE(acl, nullptr);
  ASSERT_EQ(::acl_set_file(dir.file("f").c_str(), ACL_TYPE_ACCESS, acl), 0);
  ::acl_free(acl);
  if (::setxattr(dir.file("f").c_str(), "user.origin", "kept", 4, 0) != 0) {
    GTEST_SKIP() << "this file system takes no user attributes: " << std::strerror(errno);
  }
  const auto attributes_before = testing::extended_attributes(dir.file("f"));

  ASSERT_TRUE(replace_with(in_dir("f"), "new"));
  EXPECT_EQ(read_file(dir.file("f")), "new");
  EXPECT_EQ(testing::extended_attributes(dir.file("f")), attributes_before);
  EXPECT_TRUE(attributes_before.contains("system.posix_acl_access"));
  EXPECT_EQ(attributes_before.at("user.origin"), "kept");
  EXPECT_EQ(mode_of(dir.file("f")), 02640u);
}

TEST_F(PosixFileSystemTest, LinksInASharedDirectoryAreFollowedOnlyForTheirOwners) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can make links for other users";
  ASSERT_EQ(::mkdir(dir.file("shared").c_str(), 0777), 0);
  ASSERT_EQ(::chmod(dir.file("shared").c_str(), 01777), 0);  // as /tmp is
  struct Case {
    uid_t link_owner;
    bool followed;
  };
  const Case cases[] = {{0, true}, {1234, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link_owner);
    write_file(dir.file("private"), "secret");
    const std::string link = dir.file("shared/link");
    ::unlink(link.c_str());
    ASSERT_EQ(::symlink(dir.file("private").c_str(), link.c_str()), 0);
    ASSERT_EQ(::lchown(link.c_str(), c.link_owner, c.link_owner), 0);
    const std::string path = in_dir("shared\\link");
    EXPECT_EQ(fs.open(path, OpenMode::read) != nullptr, c.followed);
    EXPECT_EQ(fs.identify(path).has_value(), c.followed);
    EXPECT_EQ(replace_with(path, "replaced"), c.followed);
    EXPECT_EQ(read_file(dir.file("private")), c.followed ? "replaced" : "secret");
    if (!c.followed) {
      EXPECT_EQ(fs.failure().kind, Failure::Kind::link_not_followed);
    }
  }
  EXPECT_EQ(dir.file_names(), (std::set<std::string>{"shared", "private"}));
}

TEST_F(PosixFileSystemTest, PathsHaveNoLengthLimit) {
  testing::LongPath deep(dir.path(), 4200);
  ASSERT_GT(deep.path().size(), 4096u);
  deep.write("QN.D02", "old");
  const std::string path = testing::shown_path(deep.path(), "QN.D02");
  EXPECT_NE(fs.open(path, OpenMode::read), nullptr);
  EXPECT_TRUE(replace_with(path, "new"));
  EXPECT_EQ(deep.read("QN.D02"), "new");
  EXPECT_EQ(fs.names_in(deep.path()), std::vector<std::string>{"QN.D02"});
  EXPECT_TRUE(fs.identify(path).has_value());
}

TEST_F(PosixFileSystemTest, ATemporaryNameFitsBesideALongName) {
  const std::string name(250, 'n');
  write_file(dir.file(name), "old");
  ASSERT_EQ(::symlink(name.c_str(), dir.file("link").c_str()), 0);
  EXPECT_TRUE(replace_with(in_dir("link"), "new"));
  EXPECT_EQ(read_file(dir.file(name)), "new");
  EXPECT_EQ(dir.file_names(), (std::set<std::string>{name, "link"}));
}

TEST_F(PosixFileSystemTest, ABrokenLinkIsListed) {
  ASSERT_EQ(::symlink("nowhere", dir.file("broken").c_str()), 0);
  EXPECT_EQ(fs.names_in(dir.path()), std::vector<std::string>{"broken"});
}

// A lock a program keeps as a link's text is read as it stands, never
// followed; what is no link has no text.
TEST_F(PosixFileSystemTest, ALockLinkIsReadNotFollowed) {
  ASSERT_EQ(::symlink("127.0.1.1:+4242", dir.file("lock").c_str()), 0);
  write_file(dir.file("file"), "data");
  ASSERT_EQ(::mkdir(dir.file("folder").c_str(), 0755), 0);
  ASSERT_EQ(::symlink("file", dir.file("folder/lock").c_str()), 0);
  EXPECT_EQ(fs.link_text(in_dir("lock")), "127.0.1.1:+4242");
  EXPECT_EQ(fs.link_text(in_dir("folder\\lock")), "file");
  EXPECT_EQ(fs.link_text(in_dir("file")), std::nullopt);
  EXPECT_EQ(fs.link_text(in_dir("missing")), std::nullopt);
  EXPECT_EQ(fs.link_text("lock"), std::nullopt);  // no folder to read it in
}

// A FIFO in a lock file's place is no lock, and asking about it does not
// wait for a writer.
TEST_F(PosixFileSystemTest, AFifoIsNoHeldLock) {
  ASSERT_EQ(::mkfifo(dir.file(".parentlock").c_str(), 0644), 0);
  EXPECT_FALSE(fs.held_by_another_program(in_dir(".parentlock")));
}

}  // namespace
}  // namespace viruvu::platform
