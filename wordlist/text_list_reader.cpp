#include "wordlist/text_list_reader.h"

#include <algorithm>

#include "wordlist/tokens.h"
#include "wordlist/utf8_reader.h"

namespace viruvu::wordlist {
namespace {

using platform::Charset;

bool is_ascii(std::string_view bytes) {
  for (const char c : bytes) {
    if (static_cast<std::uint8_t>(c) >= 0x80) return false;
  }
  return true;
}

// The bytes of a line cut short by its length, up to the last whole
// character they hold: the rest of the line is not read, and named so.
std::string_view whole_characters(std::string_view bytes, const Charset& charset) {
  using platform::CodeUnits;
  const CodeUnits units = charset.units();
  if (units == CodeUnits::bytes && !charset.is_utf8()) return bytes;
  if (units == CodeUnits::bytes) {
    std::size_t lead = bytes.size();
    while (lead > 0 && bytes.size() - lead < 4 && (bytes[lead - 1] & 0xC0) == 0x80) --lead;
    if (lead > 0 && utf8_length(bytes[lead - 1]) > bytes.size() - lead + 1) {
      bytes.remove_suffix(bytes.size() - lead + 1);
    }
    return bytes;
  }
  if (bytes.size() < 2) return bytes;
  const bool little = units == CodeUnits::utf16_le;
  const auto high = static_cast<std::uint8_t>(bytes[bytes.size() - (little ? 1 : 2)]);
  if (high >= 0xD8 && high <= 0xDB) bytes.remove_suffix(2);  // the first half of a pair
  return bytes;
}

}  // namespace

TextListReader::TextListReader(FileBytes& bytes, const TextFormat& format, Losses& losses)
    : WordList(bytes),
      format_(format),
      losses_(losses),
      lines_(bytes_, shown_charset().value_or(Charset::utf8()).units()) {
  shape_.line_end = format.line_end();
  if (format.ends_with_digest()) digest_.add(shape_.mark);
  // Until the first line tells whether a fallback may decide.
  lines_.check_utf8(!shown_charset());
  ended_ = static_cast<bool>(trouble_);
  const auto& shown = shown_charset();
  if (ended_ || !shown) return;
  const bool wide = shown->units() != platform::CodeUnits::bytes;
  const bool utf16 = shown->shown() == "UTF-16";
  if (wide && !(utf16 && format.reads_utf16())) {
    fail({ListTrouble::Kind::wide_text, shown->shown()});
    ended_ = true;
    return;
  }
  ended_ = !set_charset(*shown);
}

bool TextListReader::set_charset(const Charset& charset) {
  shape_.charset = charset;
  settled_ = true;
  converter_.reset();
  if (charset.is_utf8()) return true;
  converter_ = platform::open_converter(charset);
  if (converter_) return true;
  fail({ListTrouble::Kind::charset_unknown, charset.shown()});
  return false;
}

// A list without a mark: its first line may declare its charset; else the
// format's fallback may yet take it.
bool TextListReader::take_first_line(const Line& line) {
  shape_.first_line_end = line.end_offset;
  if (!line.end.empty()) {
    const bool lf_alone = line.end.size() == platform::unit_bytes(shape_.charset.units());
    shape_.line_end = lf_alone ? "\n" : "\r\n";
  }
  lines_.check_utf8(false);
  if (shown_charset()) return true;
  if (const auto declared = format_.declared(line.bytes)) return set_charset(*declared);
  if (const auto fallback = format_.fallback(line.bytes)) {
    // ASCII reads alike in both; a list that holds nothing else is the
    // fallback's for the words added to it, as its program reads it so.
    shape_.charset = *fallback;
    settled_ = false;
    lines_.check_utf8(true);
  }
  return true;
}

// The fallback decides at the first line that is not ASCII: UTF-8 when
// the line is, every byte of it, and the rest of the file too.
bool TextListReader::settle_charset(const Line& line) {
  const auto utf8 = line.utf8 ? rest_is_utf8() : std::optional<bool>(false);
  if (!utf8) {
    fail({.kind = ListTrouble::Kind::unreadable, .failure = bytes_.failure()});
    return false;
  }
  lines_.check_utf8(false);
  return set_charset(*utf8 ? Charset::utf8() : shape_.charset);
}

// Whether the bytes after the line read last are UTF-8 to the end of the
// file; nothing when they cannot be read. They are read ahead and held,
// for the lines to come, as far as the first byte that is no UTF-8.
std::optional<bool> TextListReader::rest_is_utf8() {
  Utf8Check check;
  std::size_t looked = 0;
  do {
    const std::string_view ahead = bytes_.ahead();
    check.add(ahead.substr(looked));
    looked = ahead.size();
  } while (!check.failed() && bytes_.read_on());
  if (bytes_.failed()) return std::nullopt;
  return check.valid();
}

std::optional<std::string> TextListReader::decoded(const Line& line) {
  if (!settled_ && is_ascii(line.bytes)) return line.bytes;
  if (!settled_ && !settle_charset(line)) return std::nullopt;
  const std::string_view bytes =
      line.cut ? whole_characters(line.bytes, shape_.charset) : line.bytes;
  if (!converter_) {
    if (is_utf8(bytes)) return std::string(bytes);
  } else if (auto text = converter_->to_utf8(bytes)) {
    return text;
  }
  fail({.kind = ListTrouble::Kind::not_in_charset,
        .why = shape_.charset.shown(),
        .line = line.number});
  return std::nullopt;
}

// A line of the header holds no words; one may show that the list is of
// words to avoid, which is refused.
bool TextListReader::read_header_line(std::string_view text) {
  if (format_.avoids_words(text)) {
    fail({ListTrouble::Kind::words_to_avoid});
    return false;
  }
  in_header_ = !format_.closes_header(text);
  return true;
}

// The digest of every byte before a checksum line, where it could be taken
// whole. Its program takes the last such line for the list's sum.
void TextListReader::take_checksum(std::string_view text) {
  const auto digest = digest_whole_ ? digest_.hex() : std::nullopt;
  checksum_holds_ = !digest || text == format_.digest_line(*digest);
}

void TextListReader::add_words(std::string_view text) {
  cut_words(text, token_, [&](Word word) { words_.push_back(std::move(word)); });
}

bool TextListReader::read_line() {
  const auto line = lines_.next();
  if (!line) return false;
  if (line->number == 1 && !take_first_line(*line)) return false;
  if (line->cut) {
    digest_whole_ = false;
    losses_.lost({.kind = LossKind::line_cut,
                  .word = {},
                  .dictionary_bytes = false,
                  .detail = std::to_string(line->number)});
  }
  const auto text = decoded(*line);
  if (!text) return false;
  if (shape_.nul_line == 0 && text->find('\0') != std::string::npos) {
    shape_.nul_line = line->number;
  }
  if (line->number == 1) {
    shape_.first_line = *text;
    in_header_ = format_.opens_header(*text);
  }
  const bool checksum = !in_header_ && format_.is_checksum(*text);
  if (in_header_) {
    if (!read_header_line(*text)) return false;
  } else if (checksum) {
    take_checksum(*text);
  } else if (const auto words = format_.words_in(*text, losses_)) {
    add_words(*words);
    if (checksum_holds_ && !words_.empty()) checksum_holds_ = false;
  }
  if (format_.ends_with_digest()) {
    digest_.add(line->bytes);
    digest_.add(line->end);
  }
  // A checksum line on its own is no part of the words: a merge sums
  // them anew.
  if (!checksum) {
    shape_.words_end = line->end_offset;
    shape_.ends_line = !line->end.empty();
  }
  return true;
}

// A header that never ends holds every line after it: words added there
// would never be read.
void TextListReader::end_words() {
  ended_ = true;
  if (checksum_holds_ == false && !read_failed()) {
    losses_.lost({.kind = LossKind::wrong_checksum, .word = {}, .dictionary_bytes = false});
  }
  if (read_failed() || !in_header_) return;
  fail({ListTrouble::Kind::ends_in_header});
}

std::optional<Word> TextListReader::next() {
  while (words_.empty()) {
    if (ended_) return std::nullopt;
    if (!read_line()) end_words();
  }
  Word word = std::move(words_.front());
  words_.pop_front();
  ++shape_.words;
  return word;
}

}  // namespace viruvu::wordlist
