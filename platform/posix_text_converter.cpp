// Text conversion on POSIX: iconv, and utf8proc for composition.

#include <iconv.h>
#include <utf8proc.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <vector>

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

  // The whole of `text` converted; nothing when any of it cannot be. A
  // conversion that ended well, its state flushed, leaves iconv in its
  // initial state for the next; one that failed is reset first.
  std::optional<std::string> operator()(std::string_view text) {
    if (!in_initial_state_) ::iconv(converter_, nullptr, nullptr, nullptr, nullptr);
    // Four bytes a byte of input: UTF-8 takes at most four for a character.
    out_.resize(std::max(out_.size(), text.size() * 4 + 4));
    // iconv only reads its input, though it is declared otherwise.
    char* in_next = const_cast<char*>(text.data());
    char* out_next = out_.data();
    std::size_t in_left = text.size();
    std::size_t out_left = out_.size();
    in_initial_state_ =
        ::iconv(converter_, &in_next, &in_left, &out_next, &out_left) !=
            static_cast<std::size_t>(-1) &&
        ::iconv(converter_, nullptr, nullptr, &out_next, &out_left) != static_cast<std::size_t>(-1);
    if (!in_initial_state_ || in_left != 0) return std::nullopt;
    return std::string(out_.data(), out_.size() - out_left);
  }

 private:
  iconv_t converter_;
  bool in_initial_state_ = false;
  std::string out_;  // kept for the next conversion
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

namespace {

// A piece of text composed as utf8proc_NFC composes it, into a buffer kept
// for the next: its code points decomposed, then composed and written back
// as UTF-8 over them. Nothing when it is not UTF-8.
std::optional<std::string_view> composed_piece(std::string_view piece) {
  constexpr auto kOptions = static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE);
  thread_local std::vector<utf8proc_int32_t> code_points(64);
  const auto* text = reinterpret_cast<const utf8proc_uint8_t*>(piece.data());
  const auto size = static_cast<utf8proc_ssize_t>(piece.size());
  utf8proc_ssize_t count = 0;
  for (;;) {
    const auto room = static_cast<utf8proc_ssize_t>(code_points.size());
    count = utf8proc_decompose(text, size, code_points.data(), room, kOptions);
    if (count < 0) return std::nullopt;
    if (count <= room) break;
    code_points.resize(static_cast<std::size_t>(count));
  }
  const utf8proc_ssize_t length = utf8proc_reencode(code_points.data(), count, kOptions);
  if (length < 0) return std::nullopt;
  return std::string_view(reinterpret_cast<const char*>(code_points.data()),
                          static_cast<std::size_t>(length));
}

// The pieces composed last, each kept where its bytes hash to: the same
// accented letters come again and again in a list.
class ComposedPieces {
 public:
  std::optional<std::string_view> operator()(std::string_view piece) {
    Kept& kept = kept_[std::hash<std::string_view>{}(piece) % kept_.size()];
    if (!kept.held || kept.piece != piece) {
      const auto composed = composed_piece(piece);
      if (!composed) return std::nullopt;
      kept = {.piece = std::string(piece), .composed = std::string(*composed), .held = true};
    }
    return kept.composed;
  }

 private:
  struct Kept {
    std::string piece;
    std::string composed;
    bool held = false;
  };
  std::array<Kept, 64> kept_;
};

}  // namespace

// The text is composed in pieces, each from the letter before characters
// beyond ASCII to the last of them: no ASCII character combines with what
// stands before it, so the text can be cut in front of any of them, and
// ASCII that no such character follows is composed as it stands.
bool compose(std::string& utf8) {
  const auto beyond_ascii = [](char c) { return (c & 0x80) != 0; };
  auto next = std::find_if(utf8.cbegin(), utf8.cend(), beyond_ascii);
  if (next == utf8.cend()) return true;
  // Made when first needed: a run that composes nothing never holds it.
  thread_local std::unique_ptr<ComposedPieces> pieces;
  if (!pieces) pieces = std::make_unique<ComposedPieces>();
  std::string text;
  auto copied = utf8.cbegin();
  while (next != utf8.cend()) {
    const auto start = next == utf8.cbegin() ? next : next - 1;
    const auto end = std::find_if_not(next, utf8.cend(), beyond_ascii);
    const auto piece = (*pieces)(std::string_view(&*start, static_cast<std::size_t>(end - start)));
    if (!piece) return false;
    text.append(copied, start);
    text.append(*piece);
    copied = end;
    next = std::find_if(end, utf8.cend(), beyond_ascii);
  }
  text.append(copied, utf8.cend());
  utf8 = std::move(text);
  return true;
}

}  // namespace viruvu::platform
