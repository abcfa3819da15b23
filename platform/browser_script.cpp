#include "platform/browser_script.h"

#include <emscripten.h>

namespace viruvu::platform {
namespace {

EM_JS(int, viruvu_knows, (const char* charset),
      { return viruvuHost.knows(UTF8ToString(charset)) ? 1 : 0; });

// Each returns the size of what it made, or -1 when it made nothing.
EM_JS(int, viruvu_decode, (const char* charset, const char* bytes, std::size_t size),
      { return viruvuHost.decode(UTF8ToString(charset), HEAPU8.slice(bytes, bytes + size)); });
EM_JS(int, viruvu_encode, (const char* charset, const char* utf8, std::size_t size),
      { return viruvuHost.encode(UTF8ToString(charset), HEAPU8.slice(utf8, utf8 + size)); });
EM_JS(int, viruvu_compose, (const char* utf8, std::size_t size),
      { return viruvuHost.compose(HEAPU8.slice(utf8, utf8 + size)); });

EM_JS(void, viruvu_take_made, (char* destination),
      { HEAPU8.set(viruvuHost.takeMade(), destination); });

}  // namespace

bool script_knows_charset(std::string_view charset) {
  const std::string name(charset);
  return viruvu_knows(name.c_str()) != 0;
}

std::optional<std::string> script_to_utf8(std::string_view charset, std::string_view bytes) {
  const std::string name(charset);
  return bytes_made_by_script(viruvu_decode(name.c_str(), bytes.data(), bytes.size()));
}

std::optional<std::string> script_from_utf8(std::string_view charset, std::string_view utf8) {
  const std::string name(charset);
  return bytes_made_by_script(viruvu_encode(name.c_str(), utf8.data(), utf8.size()));
}

std::optional<std::string> script_composed(std::string_view utf8) {
  return bytes_made_by_script(viruvu_compose(utf8.data(), utf8.size()));
}

std::optional<std::string> bytes_made_by_script(int size) {
  if (size < 0) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  viruvu_take_made(bytes.data());
  return bytes;
}

}  // namespace viruvu::platform
