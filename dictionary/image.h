#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "dictionary/layout.h"
#include "platform/failure.h"
#include "platform/file.h"

namespace viruvu::dictionary {

// The sectors a dictionary's file is read in, and the end of the 127th
// block, the last byte a dictionary can have: no image holds a byte past
// it.
inline constexpr int kSectorBytes = 512;
inline constexpr std::uint32_t kImageBytes = block_offset(DICT_MAX_BLOCKS);  // 64,774

// An existing dictionary's file as reading it gave it: its bytes from the
// first up to its end or kImageBytes, and, for each 512-byte sector, that
// it was read or why the system could not read it. What lies past
// kImageBytes is only counted. Every run that reads a dictionary reads it
// into an image, once, and the listing, the check, the salvage and a
// merge's lookups all walk that image: none of them reads the file.
class DictionaryImage {
 public:
  // Reads `file` in one read of as many bytes as its length tells (or, when
  // it cannot tell, up to kImageBytes); when that read fails, a sector at a
  // time, so that a sector that cannot be read costs only itself. A sector
  // that could not be read is held as its size in NUL bytes, up to the
  // file's length where that is told, and the system's reason. The file's
  // length tells what follows kImageBytes; a file that cannot tell it is
  // read through to count it, a part that cannot be read ending the count.
  static DictionaryImage read(platform::File& file);

  // An image of `bytes`, every sector read, as a file of them gives it.
  explicit DictionaryImage(std::string_view bytes);

  std::span<const std::uint8_t> bytes() const { return bytes_; }
  std::size_t size() const { return bytes_.size(); }

  // Why the first sector that holds any of the `length` bytes from
  // `offset` could not be read; null when every such sector was read.
  const platform::Failure* unread_in(std::uint64_t offset, std::uint64_t length) const;

  // How many bytes the file holds from `offset` on: as its length tells,
  // or as far as it was counted.
  std::uint64_t bytes_from(std::uint64_t offset) const {
    return length_ > offset ? length_ - offset : 0;
  }

  // Where counting the bytes past kImageBytes stopped at a part that could
  // not be read, and why; nothing when it did not.
  struct Uncounted {
    std::uint64_t offset;
    platform::Failure reason;
  };
  const std::optional<Uncounted>& uncounted() const { return uncounted_; }

 private:
  DictionaryImage() = default;
  void read_by_sector(platform::File& file, std::size_t first_sector);
  void count_length(platform::File& file);

  std::vector<std::uint8_t> bytes_;
  // Of each sector that could not be read, in the order of the file: its
  // number and the system's reason.
  std::vector<std::pair<std::size_t, platform::Failure>> unread_;
  std::uint64_t length_ = 0;
  std::optional<Uncounted> uncounted_;
};

}  // namespace viruvu::dictionary
