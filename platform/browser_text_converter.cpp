// Text conversion in the browser, by the page's script: the browser's own
// decoders and String.prototype.normalize, and iconv-lite for the charsets
// it has no encoder for.

#include <utility>

#include "platform/browser_script.h"
#include "platform/text_converter.h"

namespace viruvu::platform {
namespace {

// The script converts by the charset's name, as iconv names it; it knows
// the charsets iconv-lite knows.
class ScriptConverter final : public TextConverter {
 public:
  explicit ScriptConverter(std::string name) : name_(std::move(name)) {}

  std::optional<std::string> to_utf8(std::string_view bytes) override {
    return script_to_utf8(name_, bytes);
  }
  std::optional<std::string> from_utf8(std::string_view utf8) override {
    return script_from_utf8(name_, utf8);
  }

 private:
  std::string name_;
};

}  // namespace

std::unique_ptr<TextConverter> open_converter(const Charset& charset) {
  if (!script_knows_charset(charset.name())) return nullptr;
  return std::make_unique<ScriptConverter>(charset.name());
}

bool compose(std::string& utf8) {
  if (is_ascii(utf8)) return true;
  auto text = script_composed(utf8);
  if (!text) return false;
  utf8 = std::move(*text);
  return true;
}

}  // namespace viruvu::platform
