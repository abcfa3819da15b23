// Text conversion on POSIX: iconv, and utf8proc for composition.

#include <iconv.h>
#include <utf8proc.h>

#include <cstdlib>
#include <memory>

#include "platform/text_converter.h"

namespace viruvu::platform {
namespace {

// One direction of iconv between two charsets, opened once.
class Conversion {
 public:
  Conversion(const std::string& to, const std::string& from)
      : converter_(::iconv_open(to.c_str(), from.c_str())) {}
  ~Conversion() {
    if (opened()) ::iconv_close(converter_);
  }
  Conversion(const Conversion&) = delete;
  Conversion& operator=(const Conversion&) = delete;

  bool opened() const { return converter_ != reinterpret_cast<iconv_t>(-1); }

  // The whole of `text` converted; nothing when any of it cannot be.
  std::optional<std::string> operator()(std::string_view text) {
    ::iconv(converter_, nullptr, nullptr, nullptr, nullptr);  // the initial state
    std::string in(text);
    // Four bytes a byte of input: UTF-8 takes at most four for a character.
    std::string out(text.size() * 4 + 4, '\0');
    char* in_next = in.data();
    char* out_next = out.data();
    std::size_t in_left = in.size();
    std::size_t out_left = out.size();
    const bool converted =
        ::iconv(converter_, &in_next, &in_left, &out_next, &out_left) !=
            static_cast<std::size_t>(-1) &&
        ::iconv(converter_, nullptr, nullptr, &out_next, &out_left) != static_cast<std::size_t>(-1);
    if (!converted || in_left != 0) return std::nullopt;
    out.resize(out.size() - out_left);
    return out;
  }

 private:
  iconv_t converter_;
};

class IconvConverter final : public TextConverter {
 public:
  explicit IconvConverter(const Charset& charset)
      : to_utf8_("UTF-8", charset.name()), from_utf8_(charset.name(), "UTF-8") {}

  bool opened() const { return to_utf8_.opened() && from_utf8_.opened(); }

  std::optional<std::string> to_utf8(std::string_view bytes) override { return to_utf8_(bytes); }
  std::optional<std::string> from_utf8(std::string_view utf8) override { return from_utf8_(utf8); }

 private:
  Conversion to_utf8_;
  Conversion from_utf8_;
};

}  // namespace

std::unique_ptr<TextConverter> open_converter(const Charset& charset) {
  auto converter = std::make_unique<IconvConverter>(charset);
  if (!converter->opened()) return nullptr;
  return converter;
}

std::optional<std::string> composed(std::string_view utf8) {
  std::string text(utf8);  // utf8proc wants the text to end in NUL
  const std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> result(
      utf8proc_NFC(reinterpret_cast<const utf8proc_uint8_t*>(text.c_str())), &std::free);
  if (!result) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(result.get()));
}

}  // namespace viruvu::platform
