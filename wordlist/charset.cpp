#include "wordlist/charset.h"

namespace viruvu::wordlist {

std::optional<platform::Encoding> encoding_of(Charset charset) {
  switch (charset) {
    case Charset::utf8:
      return std::nullopt;
    case Charset::utf16_le:
      return platform::Encoding::utf16_le;
    case Charset::utf16_be:
      return platform::Encoding::utf16_be;
    case Charset::latin1:
      return platform::Encoding::latin1;
    case Charset::windows_1252:
      return platform::Encoding::windows_1252;
  }
  return std::nullopt;
}

LineUnits units_of(Charset charset) {
  if (charset == Charset::utf16_le) return LineUnits::utf16_le;
  if (charset == Charset::utf16_be) return LineUnits::utf16_be;
  return LineUnits::bytes;
}

const char* name_of(Charset charset) {
  switch (charset) {
    case Charset::utf8:
      return "UTF-8";
    case Charset::utf16_le:
    case Charset::utf16_be:
      return "UTF-16";
    case Charset::latin1:
      return "ISO-8859-1";
    case Charset::windows_1252:
      return "Windows-1252";
  }
  return "";
}

}  // namespace viruvu::wordlist
