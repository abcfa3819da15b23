#include "wordlist/byte_order_mark.h"

#include <array>
#include <string_view>

namespace viruvu::wordlist {

std::optional<ByteOrderMark> read_byte_order_mark(platform::File& file) {
  std::array<std::uint8_t, 4> start{};
  const platform::Transfer read = file.read_at(0, start);
  if (read.error) return std::nullopt;
  const std::string_view bytes(reinterpret_cast<const char*>(start.data()), read.bytes);
  using namespace std::string_view_literals;
  // UTF-32 first: its little-endian mark begins with UTF-16's.
  if (bytes.starts_with("\xFF\xFE\0\0"sv) || bytes.starts_with("\0\0\xFE\xFF"sv)) {
    return ByteOrderMark::utf32;
  }
  if (bytes.starts_with("\xFF\xFE"sv) || bytes.starts_with("\xFE\xFF"sv)) {
    return ByteOrderMark::utf16;
  }
  if (bytes.starts_with("\xEF\xBB\xBF"sv)) return ByteOrderMark::utf8;
  return ByteOrderMark::none;
}

std::size_t text_start(ByteOrderMark mark) { return mark == ByteOrderMark::utf8 ? 3 : 0; }

}  // namespace viruvu::wordlist
