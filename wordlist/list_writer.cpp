#include "wordlist/list_writer.h"

#include <algorithm>

#include "wordlist/byte_source.h"
#include "wordlist/line_reader.h"
#include "wordlist/utf8_reader.h"

namespace viruvu::wordlist {
namespace {

using platform::Charset;

constexpr std::string_view kUtf16Mark = "\xFF\xFE";

// The list added to: an old one with text. One with only a mark, or
// nothing, is written as a new one.
const WordList* with_text(const WordList* old) {
  return old && old->shape().has_text ? old : nullptr;
}

}  // namespace

ListWriter::ListWriter(platform::File& out, const TextFormat& format, Losses& losses,
                       const WordList* old)
    : out_(out),
      format_(format),
      losses_(losses),
      old_(with_text(old)),
      charset_(old && (old_ || !old->shape().mark.empty()) ? old->shape().charset
                                                           : format.charset()),
      line_end_(old ? old->shape().line_end : std::string(format.line_end())) {
  if (old && !old_ && !old->shape().mark.empty()) {
    mark_ = old->shape().mark;
  } else if (!old_ && charset_ == Charset::utf16_le()) {
    mark_ = kUtf16Mark;
  }
  if (!charset_.is_utf8()) converter_ = platform::open_converter(charset_);
  takes_any_text_ = converter_ && charset_.units() != platform::CodeUnits::bytes;
  if (!charset_.is_utf8() && !converter_) {
    trouble_ = {ListTrouble::Kind::charset_unknown, charset_.shown()};
    failed_ = true;
  }
}

std::optional<std::string> ListWriter::encoded(std::string_view text) {
  if (!converter_) return std::string(text);
  return converter_->from_utf8(text);
}

// A word goes out as it is in UTF-8, and with the text around it in a
// charset that takes any text; in another charset alone, to find the words
// it lacks.
void ListWriter::write_word(std::string_view text) {
  if (!converter_ || (takes_any_text_ && is_utf8(text))) {
    pay_line_end();
    write_text(text);
    write_text(line_end_);
  } else {
    const auto line = converter_->from_utf8(std::string(text) + line_end_);
    if (!line) {
      losses_.lost({.kind = LossKind::not_in_charset,
                    .word = std::string(text),
                    .dictionary_bytes = false,
                    .detail = charset_.shown()});
      return;
    }
    pay_line_end();
    write_bytes(*line);
  }
  ++added_;
}

// The line end the old list's last line lacks, before the first new word.
void ListWriter::pay_line_end() {
  if (line_end_owed_) write_line_end();
  line_end_owed_ = false;
}

// A line end is in every charset a list is written in.
void ListWriter::write_line_end() { write_text(line_end_); }

void ListWriter::write_text(std::string_view utf8) {
  if (!converter_) return out_.write(utf8);
  text_ += utf8;
  if (text_.size() >= kTextHeld) write_held_text();
}

void ListWriter::write_held_text() {
  if (text_.empty()) return;
  const auto bytes = converter_->from_utf8(text_);
  if (bytes) out_.write(*bytes);
  failed_ = failed_ || !bytes;
  text_.clear();
}

void ListWriter::write_bytes(std::string_view bytes) {
  write_held_text();
  out_.write(bytes);
}

// Copies the old list's bytes from `from` to `to`, or to its end, reading
// on where the copy before ended.
bool ListWriter::copy(std::uint64_t from, std::optional<std::uint64_t> to) {
  if (!copied_ || copied_->offset() != from) copied_.emplace(old_->file(), from);
  FileBytes& old = *copied_;
  for (std::uint64_t at = from; !to || at < *to;) {
    const std::uint64_t most = to ? std::min<std::uint64_t>(*to - at, 1 << 16) : 1 << 16;
    const std::string_view piece = old.take(static_cast<std::size_t>(most));
    if (piece.empty()) {
      if (!old.failed() && !to) return true;
      trouble_ = old.failed()
                     ? ListTrouble{.kind = ListTrouble::Kind::unreadable, .failure = old.failure()}
                     : ListTrouble{.kind = ListTrouble::Kind::shrank};
      return false;
    }
    write_bytes(piece);
    at += piece.size();
  }
  return true;
}

// What the old list holds up to its words' end, but a first line that
// counts them; its last line, if it lacks a line end, gets one before a
// new word.
bool ListWriter::start() {
  started_ = true;
  if (!old_) return true;
  const ListShape& shape = old_->shape();
  const std::uint64_t from = format_.recounted(shape.first_line, 0) ? shape.first_line_end : 0;
  line_end_owed_ = shape.words_end != from && !shape.ends_line;
  return copy(from, shape.words_end);
}

bool ListWriter::put(const Word& word) {
  if (failed_) return false;
  if (const auto rule = format_.refuses(word.text)) {
    losses_.lost(
        {.kind = LossKind::refused, .word = word.text, .dictionary_bytes = false, .rule = *rule});
    return true;
  }
  if (format_.sorted()) {
    held_.push_back(word.text);
    return true;
  }
  if (!started_ && !start()) failed_ = true;
  if (!failed_) write_word(word.text);
  return !failed_;
}

// The words of a sorted list, sorted, each once. They mostly come sorted
// already, in dictionary order.
void ListWriter::sort_held() {
  if (!std::is_sorted(held_.begin(), held_.end())) std::sort(held_.begin(), held_.end());
  std::size_t kept = 0;
  for (std::size_t i = 0; i < held_.size(); ++i) {
    if (kept > 0 && held_[i] == held_[kept - 1]) {
      losses_.lost({.kind = LossKind::repeated, .word = held_[i], .dictionary_bytes = false});
    } else {
      if (kept != i) held_[kept] = std::move(held_[i]);
      ++kept;
    }
  }
  held_.resize(kept);
}

// Each new word in its place among the old list's lines, which stay as they
// were; a line the program would not take is named, and kept. A checksum
// line among them goes: the list is summed anew at its end.
bool ListWriter::merge_sorted() {
  auto next = held_.begin();
  const ListShape& shape = old_->shape();
  FileBytes bytes(old_->file(), shape.text_start);
  LineReader lines(bytes, shape.charset.units());
  write_bytes(shape.mark);
  for (auto line = lines.next(); line && line->offset < shape.words_end; line = lines.next()) {
    if (!line->cut && format_.is_checksum(line->bytes)) continue;
    for (; next != held_.end() && *next < line->bytes; ++next) write_word(*next);
    if (const auto rule = format_.refuses(line->bytes)) {
      losses_.lost({.kind = LossKind::kept_as_it_was,
                    .word = std::to_string(line->number),
                    .dictionary_bytes = false,
                    .rule = *rule});
    }
    if (line->cut) {
      if (!copy(line->offset, line->end_offset)) return false;
    } else {
      write_bytes(line->bytes);
      write_bytes(line->end);
    }
    if (line->end.empty()) write_line_end();
  }
  if (bytes.failed()) {
    trouble_ = {.kind = ListTrouble::Kind::unreadable, .failure = bytes.failure()};
    return false;
  }
  if (bytes.offset() < shape.words_end) {  // its last lines are gone
    trouble_ = {.kind = ListTrouble::Kind::shrank};
    return false;
  }
  for (; next != held_.end(); ++next) write_word(*next);
  return true;
}

// What goes in front of everything, once the words are counted: a new
// list's mark and header, or an old list's first line, recounted.
std::string ListWriter::lead() {
  const std::size_t words = added_ + (old_ ? old_->shape().words : 0);
  if (!old_) return mark_ + encoded(format_.header(words)).value_or("");
  const auto recounted = format_.recounted(old_->shape().first_line, words);
  if (!recounted) return {};
  return old_->shape().mark + encoded(*recounted + line_end_).value_or("");
}

bool ListWriter::finish() {
  if (failed_) return false;
  if (format_.sorted()) {
    sort_held();
    if (!old_) {
      for (const auto& word : held_) write_word(word);
    } else if (!merge_sorted()) {
      return false;
    }
  } else if (!started_ && !start()) {
    return false;
  }
  const bool digest = format_.ends_with_digest();
  if (old_ && !digest && !copy(old_->shape().words_end, std::nullopt)) return false;
  write_held_text();
  if (failed_ || !out_.prepend(lead())) return false;
  if (digest) {
    const auto sum = out_.digest();
    if (!sum) return false;
    write_text(format_.digest_line(*sum));
    write_held_text();
  }
  return out_.flush();
}

}  // namespace viruvu::wordlist
