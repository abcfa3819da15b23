#include "wordlist/text_list_reader.h"

#include "platform/text_converter.h"
#include "wordlist/clean_word.h"
#include "wordlist/lex_reader.h"
#include "wordlist/text_encoding.h"
#include "wordlist/utf8_reader.h"

namespace viruvu::wordlist {
namespace {

// Whether the bytes of `file` from `start` on are all UTF-8.
bool all_utf8(platform::File& file, std::uint64_t start) {
  FileBytes bytes(file, start);
  Utf8Reader reader(bytes);
  while (reader.next()) {
  }
  return !reader.invalid() && !bytes.failed();
}

// The first line of `file` from `start`, as its bytes.
std::string first_line(platform::File& file, std::uint64_t start) {
  LineReader lines(file, start, LineUnits::bytes);
  const auto line = lines.next();
  return line ? line->bytes : std::string();
}

}  // namespace

std::optional<TextStart> find_text_start(platform::File& file, const TextFormat& format) {
  const auto encoding = detect_encoding(file);
  if (!encoding) return std::nullopt;
  using Form = TextEncoding::Form;
  const std::uint64_t offset = encoding->mark_bytes;
  switch (encoding->form) {
    case Form::utf8:
      return TextStart{Charset::utf8, offset};
    case Form::utf16_le:
    case Form::utf16_be:
      if (!format.reads_utf16()) return TextStart{.wide = "UTF-16"};
      return TextStart{encoding->form == Form::utf16_le ? Charset::utf16_le : Charset::utf16_be,
                       offset};
    case Form::utf32_le:
    case Form::utf32_be:
      return TextStart{.wide = "UTF-32"};
    case Form::plain:
      break;
  }
  if (const auto declared = format.declared(first_line(file, 0))) return TextStart{*declared, 0};
  if (format.fallback() && !all_utf8(file, 0)) return TextStart{*format.fallback(), 0};
  return TextStart{Charset::utf8, 0};
}

std::optional<std::string> TextListReader::decoded(const Line& line) {
  const auto encoding = encoding_of(charset_);
  if (!encoding) {
    if (is_utf8(line.bytes)) return line.bytes;
  } else if (auto text = platform::to_utf8(line.bytes, *encoding)) {
    return text;
  }
  failure_ = "line " + std::to_string(line.number) + " is not " + name_of(charset_) + " text";
  return std::nullopt;
}

void TextListReader::add_words(std::string_view text) {
  constexpr std::size_t kLongest = 4 * kCleanedWordBytes;  // 39 characters of up to 4 bytes
  WordCleaner word(kLongest);
  bool in_word = false;
  const auto end_word = [&] {
    if (in_word) {
      words_.push_back(Word{.text = word.word(), .controls_dropped = word.controls_dropped()});
    }
    word = WordCleaner(kLongest);
    in_word = false;
  };
  for (std::size_t at = 0; at < text.size();) {
    const std::string_view character = text.substr(at, utf8_length(text[at]));
    at += character.size();
    if (is_white_space(code_point_of(character))) {
      end_word();
      continue;
    }
    in_word = true;
    word.add(character);
  }
  end_word();
}

bool TextListReader::read_line() {
  const auto line = lines_.next();
  if (!line) {
    if (lines_.failed()) {
      failure_ = lines_.failure().empty() ? "it could not be read to its end" : lines_.failure();
    }
    return false;
  }
  if (line->number == 1) {
    shape_.first_line_end = line->offset + line->bytes.size() + line->end.size();
    if (!line->end.empty()) shape_.line_end = decoded_end(*line);
  }
  shape_.words_end = line->offset + line->bytes.size() + line->end.size();
  if (line->cut) {
    losses_.lost({.kind = LossKind::line_cut,
                  .word = {},
                  .dictionary_bytes = false,
                  .detail = std::to_string(line->number)});
  }
  const auto text = decoded(*line);
  if (!text) return false;
  if (format_.closes(*text)) shape_.words_end = line->offset;
  const auto words = format_.words_in(*line, *text, losses_);
  if (!format_.refusal().empty()) return false;
  if (words) add_words(*words);
  return true;
}

std::optional<Word> TextListReader::next() {
  while (words_.empty()) {
    if (ended_ || !read_line()) {
      ended_ = true;
      return std::nullopt;
    }
  }
  Word word = std::move(words_.front());
  words_.pop_front();
  ++shape_.words;
  return word;
}

// The line end as text: CR LF or LF, whatever the units.
std::string TextListReader::decoded_end(const Line& line) {
  return line.end.size() == 1 || (units_of(charset_) != LineUnits::bytes && line.end.size() == 2)
             ? "\n"
             : "\r\n";
}

}  // namespace viruvu::wordlist
