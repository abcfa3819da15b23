#include "wordlist/output_file.h"

#include <algorithm>
#include <span>

#include "platform/md5.h"
#include "platform/whole_write.h"
#include "wordlist/byte_source.h"

namespace viruvu::wordlist {
namespace {

std::span<const std::uint8_t> bytes_of(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

bool OutputFile::write_at(std::uint64_t offset, std::string_view bytes) {
  if (failed_) return false;
  failed_ = platform::write_whole(file_, offset, bytes_of(bytes)).bytes != bytes.size();
  return !failed_;
}

void OutputFile::write(std::string_view bytes) {
  while (!bytes.empty()) {
    if (used_ == buffer_.size()) flush();
    const std::size_t taken = std::min(bytes.size(), buffer_.size() - used_);
    std::copy_n(bytes.begin(), taken, buffer_.begin() + static_cast<std::ptrdiff_t>(used_));
    used_ += taken;
    bytes.remove_prefix(taken);
  }
}

bool OutputFile::flush() {
  if (used_ > 0 && write_at(size_, std::string_view(buffer_.data(), used_))) size_ += used_;
  used_ = 0;
  return !failed_;
}

bool OutputFile::prepend(std::string_view bytes) {
  if (!flush() || bytes.empty()) return !failed_;
  std::array<std::uint8_t, 8192> block;
  for (std::uint64_t end = size_; end > 0 && !failed_;) {
    const std::size_t length = static_cast<std::size_t>(std::min<std::uint64_t>(end, block.size()));
    const std::uint64_t start = end - length;
    const auto piece = std::span(block).first(length);
    failed_ = platform::read_whole(file_, start, piece).bytes != length;
    write_at(start + bytes.size(),
             std::string_view(reinterpret_cast<const char*>(block.data()), length));
    end = start;
  }
  if (write_at(0, bytes)) size_ += bytes.size();
  return !failed_;
}

std::optional<std::string> OutputFile::digest() {
  if (!flush()) return std::nullopt;
  platform::Md5 md5;
  FileBytes written(file_);
  for (std::uint64_t left = size_; left > 0;) {
    const std::string_view piece =
        written.take(static_cast<std::size_t>(std::min<std::uint64_t>(left, 1 << 16)));
    if (piece.empty()) return std::nullopt;
    md5.add(piece);
    left -= piece.size();
  }
  return md5.hex();
}

}  // namespace viruvu::wordlist
