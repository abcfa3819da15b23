// The host's converter on POSIX: iconv.

#include <iconv.h>

#include "testing/host_converter.h"

namespace viruvu::testing {
namespace {

std::optional<std::string> iconv_convert(const char* to, const char* from, std::string_view bytes) {
  const iconv_t converter = ::iconv_open(to, from);
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string in(bytes);
  std::string out(bytes.size() * 4 + 4, '\0');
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

std::optional<std::string> host_convert(int code_page, std::string_view bytes, bool decode) {
  const std::string name = "CP" + std::to_string(code_page);
  return decode ? iconv_convert("UTF-8", name.c_str(), bytes)
                : iconv_convert(name.c_str(), "UTF-8", bytes);
}

bool utf8_converts(std::string_view text) {
  return iconv_convert("UTF-32LE", "UTF-8", text).has_value();
}

}  // namespace

std::optional<std::string> host_decode(int code_page, std::string_view bytes) {
  return host_convert(code_page, bytes, true);
}

std::optional<std::string> host_encode(int code_page, std::string_view utf8) {
  return host_convert(code_page, utf8, false);
}

bool host_finds_utf8(std::string_view text) { return utf8_converts(text); }

}  // namespace viruvu::testing
