// Text conversion on POSIX: iconv, and utf8proc for composition.

#include <iconv.h>
#include <utf8proc.h>

#include <cstdlib>
#include <memory>

#include "platform/text_converter.h"

namespace viruvu::platform {
namespace {

const char* iconv_name(Encoding encoding) {
  switch (encoding) {
    case Encoding::utf16_le:
      return "UTF-16LE";
    case Encoding::utf16_be:
      return "UTF-16BE";
    case Encoding::latin1:
      return "ISO-8859-1";
    case Encoding::windows_1252:
      return "WINDOWS-1252";
  }
  return "UTF-8";
}

std::optional<std::string> convert(const char* to, const char* from, std::string_view text) {
  const iconv_t converter = ::iconv_open(to, from);
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string in(text);
  std::string out(text.size() * 4 + 4, '\0');  // UTF-8 takes at most 4 bytes a character
  char* in_next = in.data();
  char* out_next = out.data();
  std::size_t in_left = in.size();
  std::size_t out_left = out.size();
  const bool converted =
      ::iconv(converter, &in_next, &in_left, &out_next, &out_left) != static_cast<std::size_t>(-1);
  ::iconv_close(converter);
  if (!converted || in_left != 0) return std::nullopt;
  out.resize(out.size() - out_left);
  return out;
}

}  // namespace

std::optional<std::string> to_utf8(std::string_view bytes, Encoding from) {
  return convert("UTF-8", iconv_name(from), bytes);
}

std::optional<std::string> from_utf8(std::string_view utf8, Encoding to) {
  return convert(iconv_name(to), "UTF-8", utf8);
}

std::optional<std::string> composed(std::string_view utf8) {
  std::string text(utf8);  // utf8proc wants the text to end in NUL
  const std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> result(
      utf8proc_NFC(reinterpret_cast<const utf8proc_uint8_t*>(text.c_str())), &std::free);
  if (!result) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(result.get()));
}

}  // namespace viruvu::platform
