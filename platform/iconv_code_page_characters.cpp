// The code page's characters by iconv, one byte at a time.

#include <iconv.h>

#include "platform/code_page_characters.h"

namespace viruvu::platform {
namespace {

// The UTF-8 text `converter` makes of one byte; nothing when the code page
// has no character for it.
std::optional<std::string> convert_byte(iconv_t converter, char byte) {
  char utf8[8];
  char* in = &byte;
  char* out = utf8;
  std::size_t in_left = 1;
  std::size_t out_left = sizeof utf8;
  if (::iconv(converter, &in, &in_left, &out, &out_left) == static_cast<std::size_t>(-1)) {
    return std::nullopt;
  }
  return std::string(utf8, out);
}

}  // namespace

std::optional<std::array<std::string, 256>> code_page_characters(int code_page) {
  const std::string name = "CP" + std::to_string(code_page);
  const iconv_t converter = ::iconv_open("UTF-8", name.c_str());
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::array<std::string, 256> characters;
  bool complete = true;
  for (std::size_t byte = 0; byte < characters.size() && complete; ++byte) {
    const auto character = convert_byte(converter, static_cast<char>(byte));
    complete = character.has_value();
    if (complete) characters[byte] = *character;
  }
  ::iconv_close(converter);
  if (!complete) return std::nullopt;
  return characters;
}

}  // namespace viruvu::platform
