// Text conversion in the browser, by the page's script: the browser's own
// decoders and String.prototype.normalize, and iconv-lite for the charsets
// it has no encoder for.

#include <utility>

#include "platform/browser_script.h"
#include "platform/text_converter.h"

namespace viruvu::platform {
namespace {

// Each encoding as iconv names it, as the script takes it.
constexpr std::pair<Encoding, std::string_view> kCharsetNames[] = {
    {Encoding::utf16_le, "UTF-16LE"},
    {Encoding::utf16_be, "UTF-16BE"},
    {Encoding::latin1, "ISO-8859-1"},
    {Encoding::windows_1252, "WINDOWS-1252"},
};

std::string_view charset_named(Encoding encoding) {
  for (const auto& [known, name] : kCharsetNames) {
    if (known == encoding) return name;
  }
  return {};
}

}  // namespace

std::optional<std::string> to_utf8(std::string_view bytes, Encoding from) {
  return script_to_utf8(charset_named(from), bytes);
}

std::optional<std::string> from_utf8(std::string_view utf8, Encoding to) {
  return script_from_utf8(charset_named(to), utf8);
}

std::optional<std::string> composed(std::string_view utf8) { return script_composed(utf8); }

}  // namespace viruvu::platform
