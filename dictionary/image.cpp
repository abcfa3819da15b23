/*
 * Loads a dictionary's file into memory and works out how long the file is. read() tries one large
 * read, falls back to read_by_sector() if that fails, and calls count_length() only if the file
 * gave no length. Counting comes last because it starts from the size the image ended up with.
 */
#include "dictionary/image.h"

#include <algorithm>

#include "platform/whole_write.h"

namespace viruvu::dictionary {
namespace {

constexpr std::size_t kCountedAtOnce = std::size_t{1} << 16;

bool failed(const platform::Transfer& transfer) { return !transfer.positioned || transfer.error; }

}  // namespace

DictionaryImage::DictionaryImage(std::string_view bytes)
    : bytes_(bytes.begin(), bytes.begin() + std::min<std::size_t>(bytes.size(), kImageBytes)),
      length_(bytes.size()) {}

DictionaryImage DictionaryImage::read(platform::File& file) {
  const auto told = file.length_when_opened();
  DictionaryImage image;
  image.bytes_.resize(told ? std::min<std::uint64_t>(*told, kImageBytes) : kImageBytes);
  const platform::Transfer whole = platform::read_whole(file, 0, image.bytes_);
  if (failed(whole)) {
    // Rounded down, so a sector that came only in part is read again: after 762 bytes, reading
    // resumes at sector 1.
    image.read_by_sector(file, whole.bytes / kSectorBytes);
  } else {
    image.bytes_.resize(whole.bytes);
  }
  if (told) {
    image.length_ = *told;
  } else {
    image.count_length(file);
  }
  return image;
}

// The sectors before `first_sector` came whole with the read that failed.
void DictionaryImage::read_by_sector(platform::File& file, std::size_t first_sector) {
  for (std::size_t start = first_sector * kSectorBytes; start < bytes_.size();
       start += kSectorBytes) {
    const auto sector = std::span(bytes_).subspan(
        start, std::min<std::size_t>(kSectorBytes, bytes_.size() - start));
    const platform::Transfer transfer = platform::read_whole(file, start, sector);
    if (failed(transfer)) {
      // Overwrites whatever part of the sector the failed read may have brought.
      std::fill(sector.begin(), sector.end(), 0);
      unread_.emplace_back(start / kSectorBytes, file.failure());
    } else if (transfer.bytes < sector.size()) {
      bytes_.resize(start + transfer.bytes);
      return;
    }
  }
}

void DictionaryImage::count_length(platform::File& file) {
  length_ = bytes_.size();
  // A shorter image means that a read has already met the end of the file.
  if (length_ < kImageBytes) return;
  std::vector<std::uint8_t> part(kCountedAtOnce);
  for (;;) {
    const platform::Transfer transfer = platform::read_whole(file, length_, part);
    if (failed(transfer)) {
      // What came of the failed part is not counted: `length_` stays at the part's start.
      uncounted_ = Uncounted{length_, file.failure()};
      return;
    }
    length_ += transfer.bytes;
    if (transfer.bytes < part.size()) return;
  }
}

const platform::Failure* DictionaryImage::unread_in(std::uint64_t offset,
                                                    std::uint64_t length) const {
  // Zero bytes at offset 0 would wrap `last` round to a huge sector number and match any unread
  // sector.
  if (length == 0) return nullptr;
  const std::uint64_t first = offset / kSectorBytes;
  const std::uint64_t last = (offset + length - 1) / kSectorBytes;
  const auto unread = std::find_if(unread_.begin(), unread_.end(), [&](const auto& sector) {
    return sector.first >= first && sector.first <= last;
  });
  return unread == unread_.end() ? nullptr : &unread->second;
}

}  // namespace viruvu::dictionary
