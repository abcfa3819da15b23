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

std::string iconv_name(int code_page) { return "CP" + std::to_string(code_page); }

}  // namespace

std::optional<std::string> host_decode(int code_page, std::string_view bytes) {
  return iconv_convert("UTF-8", iconv_name(code_page).c_str(), bytes);
}

std::optional<std::string> host_encode(int code_page, std::string_view utf8) {
  return iconv_convert(iconv_name(code_page).c_str(), "UTF-8", utf8);
}

bool host_finds_utf8(std::string_view text) {
  return iconv_convert("UTF-32LE", "UTF-8", text).has_value();
}

}  // namespace viruvu::testing
