#include "wordlist/byte_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace viruvu::wordlist {
namespace {

// A file of the given bytes, read at most `piece` bytes at a time, that
// tells its length and counts how often each byte was read.
class CountedFile final : public platform::File {
 public:
  CountedFile(std::string bytes, std::size_t piece)
      : bytes_(std::move(bytes)), piece_(piece), reads_(bytes_.size()) {}

  platform::Transfer read_at(std::uint64_t offset, std::span<std::uint8_t> buffer) override {
    if (offset >= bytes_.size()) return {};
    const std::size_t count =
        std::min({buffer.size(), piece_, static_cast<std::size_t>(bytes_.size() - offset)});
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(offset), count, buffer.begin());
    for (std::size_t i = 0; i < count; ++i) ++reads_[offset + i];
    return {.bytes = count};
  }
  platform::Transfer write_at(std::uint64_t, std::span<const std::uint8_t>) override {
    return {.error = true};
  }
  std::optional<std::uint64_t> length_when_opened() const override { return bytes_.size(); }

  // Whether every byte was read exactly once.
  bool each_read_once() const {
    return std::all_of(reads_.begin(), reads_.end(), [](int reads) { return reads == 1; });
  }

 private:
  std::string bytes_;
  std::size_t piece_;
  std::vector<int> reads_;
};

std::string numbered_bytes(std::size_t size) {
  std::string bytes;
  for (std::size_t i = 0; i < size; ++i) bytes += static_cast<char>('a' + i % 23);
  return bytes;
}

std::string all_taken(FileBytes& bytes) {
  std::string taken;
  for (auto piece = bytes.take(1000); !piece.empty(); piece = bytes.take(1000)) taken += piece;
  return taken;
}

// The file's last bytes, looked at before anything is taken, and all its
// bytes held ahead, come in order all the same, each read from the file
// once, whatever the file's size and however its reads are cut.
TEST(FileBytes, BytesLookedAtAheadAreReadOnce) {
  for (const std::size_t size : {0, 1, 100, 4096, 8192, 8193, 30000}) {
    for (const std::size_t piece : {1, 7, 8192, 100000}) {
      SCOPED_TRACE(::testing::Message() << size << " bytes read " << piece << " at a time");
      const std::string file_bytes = numbered_bytes(size);
      {
        CountedFile file(file_bytes, piece);
        FileBytes bytes(file);
        EXPECT_EQ(bytes.peek(512), file_bytes.substr(0, 512));
        EXPECT_EQ(bytes.last(4096), file_bytes.substr(size - std::min<std::size_t>(size, 4096)));
        EXPECT_EQ(all_taken(bytes), file_bytes);
        EXPECT_FALSE(bytes.failed());
        EXPECT_TRUE(file.each_read_once());
      }
      {
        CountedFile file(file_bytes, piece);
        FileBytes bytes(file);
        while (bytes.read_on()) {
        }
        EXPECT_EQ(bytes.ahead(), file_bytes);
        EXPECT_EQ(all_taken(bytes), file_bytes);
        EXPECT_TRUE(file.each_read_once());
      }
    }
  }
}

}  // namespace
}  // namespace viruvu::wordlist
