// A word list on a POSIX host's standard streams: read to its end into a
// file of its own, written through one and copied out whole, each file
// without a name, and the streams known under every name that leads to
// them.

#include "platform/posix_standard_streams.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <thread>

#include "platform/posix_descriptor.h"
#include "testing/host_file_system_fixture.h"

namespace viruvu::platform {
namespace {

using testing::bytes_of;

// The two ends of a pipe, each closed when it goes.
struct Pipe {
  Pipe() {
    int ends[2];
    EXPECT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    read_end = Descriptor(ends[0]);
    write_end = Descriptor(ends[1]);
  }
  Descriptor read_end;
  Descriptor write_end;
};

// All that `fd` holds from where it stands, read without waiting.
std::string drained(int fd) {
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
  std::string text;
  char block[4096];
  for (ssize_t got; (got = ::read(fd, block, sizeof block)) > 0;) {
    text.append(block, static_cast<std::size_t>(got));
  }
  return text;
}

// Everything `file` holds, read from its first byte in pieces of `piece`.
std::string contents(File& file, std::size_t piece = 4096) {
  std::string text;
  std::vector<std::uint8_t> block(piece);
  for (Transfer read; (read = file.read_at(text.size(), block)).bytes > 0;) {
    text.append(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(read.bytes));
  }
  return text;
}

// A text of `size` bytes that no shift of it matches: a list of numbers.
std::string numbers(std::size_t size) {
  std::string text;
  for (int n = 0; text.size() < size; ++n) text += std::to_string(n) + "\n";
  text.resize(size);
  return text;
}

// How many files the process holds open that no name leads to any more:
// the kernel shows each as "/tmp/#12 (deleted)" among its descriptors.
int unnamed_files() {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code ignored;
    const std::string target = std::filesystem::read_symlink(entry.path(), ignored).string();
    if (target.ends_with(" (deleted)")) ++count;
  }
  return count;
}

TEST(PosixStandardStreams, AStreamIsReadToItsEndFromWhereItStands) {
  struct Case {
    std::string name;
    std::string bytes;
    bool through_pipe;
    off_t start;  // a file's: where the stream stands when it is read
  };
  const Case cases[] = {
      {"a pipe", "apple\r\npear\r\n", true, 0},
      {"an empty pipe", "", true, 0},
      {"a pipe of many blocks", numbers(300'000), true, 0},
      {"a file read part-way", "..LAYOUT 001\r\napple\r\n", false, 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir dir;
    Pipe pipe;
    Descriptor source;
    std::thread writer;
    if (c.through_pipe) {
      writer = std::thread([&] {
        ::write(pipe.write_end.get(), c.bytes.data(), c.bytes.size());
        pipe.write_end.close();
      });
      source = std::move(pipe.read_end);
    } else {
      testing::write_file(dir.file("list"), c.bytes);
      source = Descriptor(::open(dir.file("list").c_str(), O_RDONLY | O_CLOEXEC));
      ASSERT_EQ(::lseek(source.get(), c.start, SEEK_SET), c.start);
    }
    Failure failure;
    const auto file = read_descriptor(source.get(), failure);
    if (writer.joinable()) writer.join();
    ASSERT_NE(file, nullptr) << failure.detail;
    const std::string expected = c.bytes.substr(static_cast<std::size_t>(c.start));
    EXPECT_EQ(contents(*file), expected);
    EXPECT_EQ(contents(*file, 7), expected) << "read again, in other pieces";
  }
}

TEST(PosixStandardStreams, AStreamThatCannotBeReadSaysWhy) {
  const Descriptor write_only(::open("/dev/null", O_WRONLY | O_CLOEXEC));
  Failure failure;
  EXPECT_EQ(read_descriptor(write_only.get(), failure), nullptr);
  EXPECT_EQ(failure, Failure("Bad file descriptor"));
}

TEST(PosixStandardStreams, TheOutputArrivesWholeOnlyWhenCommitted) {
  Pipe pipe;
  Failure failure;
  auto output = descriptor_output(pipe.write_end.get(), failure);
  ASSERT_NE(output, nullptr) << failure.detail;
  // Written out of order, as a count put in front at the end is.
  output->file().write_at(21, bytes_of("pear\n"));
  output->file().write_at(0, bytes_of("personal_ws-1.1 fr 2\n"));
  EXPECT_EQ(contents(output->file()), "personal_ws-1.1 fr 2\npear\n") << "read back";
  EXPECT_EQ(drained(pipe.read_end.get()), "");
  EXPECT_TRUE(output->commit());
  EXPECT_EQ(drained(pipe.read_end.get()), "personal_ws-1.1 fr 2\npear\n");
}

TEST(PosixStandardStreams, AnOutputOfManyBlocksArrivesWhole) {
  const std::string bytes = numbers(300'000);
  Pipe pipe;
  Failure failure;
  auto output = descriptor_output(pipe.write_end.get(), failure);
  ASSERT_NE(output, nullptr) << failure.detail;
  output->file().write_at(0, bytes_of(bytes));
  std::string arrived;
  std::thread reader([&] {
    char block[4096];
    for (ssize_t got; (got = ::read(pipe.read_end.get(), block, sizeof block)) > 0;) {
      arrived.append(block, static_cast<std::size_t>(got));
    }
  });
  EXPECT_TRUE(output->commit());
  output.reset();
  pipe.write_end.close();
  reader.join();
  EXPECT_EQ(arrived, bytes);
}

TEST(PosixStandardStreams, AFileBehindTheStreamGetsTheOutputWhereItStands) {
  testing::TempDir dir;
  testing::write_file(dir.file("log"), "Reading the personal dictionary...\n");
  const Descriptor log(::open(dir.file("log").c_str(), O_WRONLY | O_APPEND | O_CLOEXEC));
  Failure failure;
  auto output = descriptor_output(log.get(), failure);
  ASSERT_NE(output, nullptr) << failure.detail;
  output->file().write_at(0, bytes_of("apple\r\n"));
  EXPECT_TRUE(output->commit());
  EXPECT_EQ(testing::read_file(dir.file("log")), "Reading the personal dictionary...\napple\r\n");
}

TEST(PosixStandardStreams, AnOutputThatFailsSaysWhy) {
  ::signal(SIGPIPE, SIG_IGN);  // as the program has it
  struct Case {
    std::string name;
    std::function<Descriptor()> stream;
    std::string reason;
  };
  const Case cases[] = {
      {"the full device", [] { return Descriptor(::open("/dev/full", O_WRONLY | O_CLOEXEC)); },
       "No space left on device"},
      {"a pipe no one reads",
       [] {
         Pipe pipe;
         return std::move(pipe.write_end);
       },
       "Broken pipe"},
      {"a stream open for reading only",
       [] { return Descriptor(::open("/dev/null", O_RDONLY | O_CLOEXEC)); }, "Bad file descriptor"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Descriptor stream = c.stream();
    Failure failure;
    auto output = descriptor_output(stream.get(), failure);
    ASSERT_NE(output, nullptr) << failure.detail;
    output->file().write_at(0, bytes_of("apple\r\n"));
    EXPECT_FALSE(output->commit());
    EXPECT_EQ(output->failure(), Failure(c.reason));
  }
}

TEST(PosixStandardStreams, TheCopiesHaveNoNameAndGoWithTheirObjects) {
  const int before = unnamed_files();
  Pipe pipe;
  pipe.write_end.close();
  Failure failure;
  auto input = read_descriptor(pipe.read_end.get(), failure);
  auto output = descriptor_output(STDOUT_FILENO, failure);
  ASSERT_NE(input, nullptr);
  ASSERT_NE(output, nullptr);
  EXPECT_EQ(unnamed_files(), before + 2);
  input.reset();
  output.reset();
  EXPECT_EQ(unnamed_files(), before);
}

TEST(PosixStandardStreams, AStreamIsKnownUnderEveryNameThatLeadsToIt) {
  testing::TempDir dir;
  testing::write_file(dir.file("log"), "");
  testing::write_file(dir.file("other"), "");
  ASSERT_EQ(::symlink(dir.file("log").c_str(), dir.file("link").c_str()), 0);
  const Descriptor log(::open(dir.file("log").c_str(), O_WRONLY | O_CLOEXEC));
  Pipe pipe;
  Pipe another;
  const std::string pipe_fd = std::to_string(pipe.write_end.get());
  const std::string log_fd = std::to_string(log.get());
  struct Case {
    std::string path;
    int fd;
    bool names_it;
  };
  const Case cases[] = {
      {"/proc/self/fd/" + pipe_fd, pipe.write_end.get(), true},
      {"/dev/fd/" + pipe_fd, pipe.write_end.get(), true},
      {"/proc/self/fd/" + std::to_string(pipe.read_end.get()), pipe.write_end.get(), true},
      {"/proc/self/fd/" + std::to_string(another.write_end.get()), pipe.write_end.get(), false},
      {dir.file("log"), log.get(), true},
      {dir.file("link"), log.get(), true},
      {"/dev/fd/" + log_fd, log.get(), true},
      {dir.file("other"), log.get(), false},
      {dir.file("missing"), log.get(), false},
      {dir.file("log"), pipe.write_end.get(), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(names_descriptor(c.path, c.fd), c.names_it) << c.path << " and " << c.fd;
  }
}

}  // namespace
}  // namespace viruvu::platform
