#include "wordlist/output_file.h"

#include <algorithm>
#include <span>

#include "platform/md5.h"

namespace viruvu::wordlist {
namespace {

std::span<const std::uint8_t> bytes_of(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

bool OutputFile::write_at(std::uint64_t offset, std::string_view bytes) {
  while (!failed_ && !bytes.empty()) {
    const platform::Transfer transfer = file_.write_at(offset, bytes_of(bytes));
    failed_ = transfer.error || transfer.bytes == 0;
    bytes.remove_prefix(transfer.bytes);
    offset += transfer.bytes;
  }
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
    const platform::Transfer read = file_.read_at(start, piece);
    if (read.error || read.bytes != length) {
      failed_ = true;
      return false;
    }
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
  std::array<std::uint8_t, 8192> block;
  for (std::uint64_t at = 0; at < size_;) {
    const platform::Transfer read = file_.read_at(at, block);
    if (read.error || read.bytes == 0) return std::nullopt;
    md5.add(std::string_view(reinterpret_cast<const char*>(block.data()), read.bytes));
    at += read.bytes;
  }
  return md5.hex();
}

}  // namespace viruvu::wordlist
