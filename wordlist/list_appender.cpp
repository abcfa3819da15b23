#include "wordlist/list_appender.h"

#include <algorithm>
#include <array>

#include "platform/text_converter.h"
#include "wordlist/line_reader.h"

namespace viruvu::wordlist {

// Copies the old list's bytes from `from` to `to`, or to its end.
bool ListAppender::copy(std::uint64_t from, std::optional<std::uint64_t> to) {
  std::array<std::uint8_t, 8192> chunk;
  while (!to || from < *to) {
    const auto length = static_cast<std::size_t>(
        std::min<std::uint64_t>(to ? *to - from : chunk.size(), chunk.size()));
    const platform::Transfer read = old_.read_at(from, std::span(chunk).first(length));
    if (read.error) return false;
    if (read.bytes == 0) return !to;
    out_.write(std::string_view(reinterpret_cast<const char*>(chunk.data()), read.bytes));
    from += read.bytes;
  }
  return true;
}

std::optional<std::string> ListAppender::encoded(std::string_view text) const {
  const auto encoding = encoding_of(charset_);
  if (!encoding) return std::string(text);
  return platform::from_utf8(text, *encoding);
}

bool ListAppender::write_word(std::string_view text) {
  const auto line = encoded(std::string(text) + shape_.line_end);
  if (!line) return false;
  out_.write(*line);
  ++added_;
  return true;
}

// The list's first line, without its line end, when its format counts the
// words there.
std::optional<std::string> ListAppender::first_line() {
  if (!text_ || shape_.first_line_end == 0) return std::nullopt;
  LineReader lines(old_, 0, units_of(charset_));
  const auto line = lines.next();
  if (!line || !text_->recounted(line->bytes, 0)) return std::nullopt;
  return line->bytes;
}

// What the list holds up to its words' end, but a first line that counts
// them, and a line end after them when the last line lacks one.
bool ListAppender::start() {
  started_ = true;
  const std::uint64_t from = first_line() ? shape_.first_line_end : 0;
  if (!copy(from, shape_.words_end)) return false;
  if (shape_.words_end == from) return true;
  const std::size_t unit = units_of(charset_) == LineUnits::bytes ? 1 : 2;
  std::array<std::uint8_t, 2> last{};
  const auto read = old_.read_at(shape_.words_end - unit, std::span(last).first(unit));
  if (read.error || read.bytes != unit) return false;
  const bool ends_line = unit == 1 ? last[0] == '\n' : (last[0] == '\n' || last[1] == '\n');
  if (ends_line) return true;
  const auto end = encoded(shape_.line_end);
  if (!end) return false;
  out_.write(*end);
  return true;
}

bool ListAppender::put(const Word& word) {
  if (text_) {
    if (const auto why = text_->refuses(word.text)) {
      losses_.lost({.kind = LossKind::refused,
                    .word = word.text,
                    .dictionary_bytes = false,
                    .detail = *why});
      return true;
    }
    if (text_->sorted()) {
      held_.push_back(word.text);
      return true;
    }
  }
  if (!started_ && !start()) failed_ = true;
  if (!failed_ && !write_word(word.text)) failed_ = true;
  return !failed_;
}

// Each new word in its place among the list's lines, which are sorted; the
// lines stay as they were.
bool ListAppender::merge_sorted() {
  started_ = true;
  std::sort(held_.begin(), held_.end());
  held_.erase(std::unique(held_.begin(), held_.end()), held_.end());
  auto next = held_.begin();
  LineReader lines(old_, 0, units_of(charset_));
  for (auto line = lines.next(); line && line->offset < shape_.words_end; line = lines.next()) {
    for (; next != held_.end() && *next < line->bytes; ++next) {
      if (!write_word(*next)) return false;
    }
    out_.write(line->bytes);
    out_.write(line->end.empty() ? shape_.line_end : line->end);
  }
  if (lines.failed()) return false;
  for (; next != held_.end(); ++next) {
    if (!write_word(*next)) return false;
  }
  return true;
}

bool ListAppender::finish() {
  const bool sorted = text_ && text_->sorted();
  if (failed_ || (sorted && !merge_sorted()) || (!started_ && !start())) return false;
  const bool digest = text_ && text_->ends_with_digest();
  if (!digest && !copy(shape_.words_end, std::nullopt)) return false;
  if (const auto line = first_line()) {
    const auto recounted = text_->recounted(*line, shape_.words + added_);
    if (!out_.prepend(*recounted + shape_.line_end)) return false;
  }
  if (digest) {
    const auto sum = out_.digest();
    if (!sum) return false;
    out_.write(text_->digest_line(*sum));
  }
  return out_.flush();
}

}  // namespace viruvu::wordlist
