#include "wordlist/text_list_writer.h"

#include <algorithm>

#include "platform/text_converter.h"

namespace viruvu::wordlist {
namespace {

constexpr std::string_view kUtf16Mark = "\xFF\xFE";

bool is_utf16(Charset charset) { return charset == Charset::utf16_le; }

}  // namespace

std::string TextListWriter::encoded(std::string_view text) {
  if (!is_utf16(format_.charset())) return std::string(text);
  const auto wide = platform::from_utf8(text, platform::Encoding::utf16_le);
  if (!wide) failed_ = true;
  return wide.value_or("");
}

void TextListWriter::write_line(std::string_view text) {
  out_.write(encoded(std::string(text) + std::string(format_.line_end())));
}

bool TextListWriter::put(const Word& word) {
  if (const auto why = format_.refuses(word.text)) {
    losses_.lost(
        {.kind = LossKind::refused, .word = word.text, .dictionary_bytes = false, .detail = *why});
    return true;
  }
  if (format_.sorted()) {
    held_.push_back(word.text);
    return true;
  }
  write_line(word.text);
  ++words_;
  return !failed_;
}

bool TextListWriter::finish() {
  std::sort(held_.begin(), held_.end());
  for (std::size_t i = 0; i < held_.size(); ++i) {
    if (i > 0 && held_[i] == held_[i - 1]) {
      losses_.lost({.kind = LossKind::repeated, .word = held_[i], .dictionary_bytes = false});
      continue;
    }
    write_line(held_[i]);
    ++words_;
  }
  std::string header = encoded(format_.header(words_));
  if (is_utf16(format_.charset())) header.insert(0, kUtf16Mark);
  if (failed_ || !out_.prepend(header)) return false;
  if (format_.ends_with_digest()) {
    const auto digest = out_.digest();
    if (!digest) return false;
    out_.write(encoded(format_.digest_line(*digest)));
  }
  return out_.flush();
}

}  // namespace viruvu::wordlist
