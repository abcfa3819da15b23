#include "wordlist/lex_reader.h"

#include <algorithm>

namespace viruvu::wordlist {
namespace {

// As much of a run of bytes as a line naming it shows.
constexpr std::size_t kRunBytes = kCleanedTextBytes;

}  // namespace

LexReader::LexReader(FileBytes& bytes, Text text, Losses& losses, const CodePage* code_page)
    : WordList(bytes),
      text_(bytes_),
      utf8_(text_),
      mode_(text),
      code_page_(text == Text::utf8 ? code_page : nullptr),
      losses_(losses),
      token_(text == Text::bytes ? kCleanedWordBytes : kCleanedTextBytes) {
  shape_.line_end = "\r\n";
  const auto& shown = shown_charset();
  if (shown && !shown->is_utf8()) fail({ListTrouble::Kind::wide_text, shown->shown()});
  finished_ = static_cast<bool>(trouble_);
}

void LexReader::watch_nul(char32_t character) {
  if (character == 0 && shape_.nul_line == 0) shape_.nul_line = text_.line();
}

void LexReader::read_one(bool line_end) {
  line_ended_before_last_ = after_line_end_;
  after_line_end_ = line_end;
}

// A run of bytes a top-bit separator splits is named once it ends.
void LexReader::watch_split(std::uint8_t byte) {
  if ((byte & 0x80) == 0 && is_separator(byte)) return end_run();
  if (run_.size() < kRunBytes) run_ += static_cast<char>(byte);
  (is_separator(byte) ? run_split_ : run_letters_) = true;
}

void LexReader::end_run() {
  if (run_split_ && run_letters_) {
    losses_.lost({.kind = LossKind::split,
                  .word = run_,
                  .dictionary_bytes = true,
                  .rule = {Rule::space_in_bytes}});
  }
  run_.clear();
  run_split_ = run_letters_ = false;
}

int LexReader::next_byte() {
  const int byte = text_.next_byte();
  if (byte < 0) {
    end_run();
    return byte;
  }
  read_one(byte == '\n');
  watch_split(static_cast<std::uint8_t>(byte));
  watch_nul(static_cast<char32_t>(byte));
  // ASCII keeps UTF-8 text, with no character pending, UTF-8.
  if (byte >= 0x80 || !bytes_as_utf8_.valid()) {
    const char c = static_cast<char>(byte);
    bytes_as_utf8_.add(std::string_view(&c, 1));
    beyond_ascii_ = true;
  }
  return byte;
}

std::optional<Utf8Character> LexReader::next_character() {
  if (code_page_ && !text_told_) tell_text();
  auto character = of_code_page_ ? code_page_character() : utf8_.next();
  if (character) {
    read_one(character->code_point == '\n');
    watch_nul(character->code_point);
  }
  return character;
}

// What is ahead is the file's bytes before text mode takes a CR out; a CR
// inside a character makes it none either way.
void LexReader::tell_text() {
  const std::string_view ahead = bytes_.peek(4);
  if (ahead.empty() || static_cast<std::uint8_t>(ahead.front()) < 0x80) return;
  text_told_ = true;
  std::size_t at = 0;
  if (next_code_point(ahead, at)) return;
  of_code_page_ = shape_.of_code_page = true;
  shape_.charset = platform::Charset::code_page(code_page_->number());
}

std::optional<Utf8Character> LexReader::code_page_character() {
  const int byte = text_.next_byte();
  if (byte < 0) return std::nullopt;
  const std::string& text = code_page_->character_of(static_cast<std::uint8_t>(byte));
  Utf8Character character{.size = text.size(), .code_point = code_point_of(text)};
  std::copy(text.begin(), text.end(), character.held.begin());
  return character;
}

bool LexReader::separates(const Utf8Character& character) const {
  return is_white_space(character.code_point) && (!of_code_page_ || character.code_point < 0x80);
}

// Until the first byte above ASCII has told the text, runs stay ASCII; the
// code page's bytes are taken one by one.
TokenText LexReader::run_text() const {
  return code_page_ && (!text_told_ || of_code_page_) ? Text::bytes : mode_;
}

// The characters that follow in the token as a run (token_run()), taken
// at once.
void LexReader::add_run() {
  for (auto run = text_.take_run(run_text()); !run.empty(); run = text_.take_run(run_text())) {
    line_ended_before_last_ = run.size() == utf8_length(run.front()) && after_line_end_;
    after_line_end_ = false;
    if (mode_ == Text::bytes) {
      run_.append(run.substr(0, kRunBytes - std::min(run_.size(), kRunBytes)));
      run_letters_ = true;
      if (!bytes_as_utf8_.valid()) bytes_as_utf8_.add(run);
    }
    token_.add_run(run);
  }
}

bool LexReader::next_token_of_bytes() {
  int byte = next_byte();
  while (byte >= 0 && is_separator(static_cast<std::uint8_t>(byte))) byte = next_byte();
  if (byte < 0) return false;

  token_start_ = text_.offset();
  line_ends_before_token_ = line_ended_before_last_;
  token_.start();
  while (byte >= 0 && !is_separator(static_cast<std::uint8_t>(byte))) {
    const char c = static_cast<char>(byte);
    token_.add(std::string_view(&c, 1));
    add_run();
    byte = next_byte();
  }
  return true;
}

bool LexReader::next_token_of_utf8() {
  auto character = next_character();
  while (character && separates(*character)) character = next_character();
  if (!character) return false;

  // The reading stands on the character's last byte.
  token_start_ = text_.offset() + 1 - character->bytes().size();
  line_ends_before_token_ = line_ended_before_last_;
  token_.start();
  while (character && !separates(*character)) {
    token_.add(character->bytes());
    add_run();
    character = next_character();
  }
  return !utf8_.invalid();
}

bool LexReader::next_token() {
  return mode_ == Text::bytes ? next_token_of_bytes() : next_token_of_utf8();
}

void LexReader::end_words(std::uint64_t offset, bool line_ended) {
  finished_ = true;
  end_run();
  shape_.words_end = offset;
  shape_.ends_line = line_ended;
  shape_.utf8_beyond_ascii = mode_ == Text::bytes && beyond_ascii_ && bytes_as_utf8_.valid();
  if (read_failed()) return;
  if (utf8_.invalid()) {
    fail({.kind = ListTrouble::Kind::not_in_charset, .why = "UTF-8", .line = text_.line()});
  }
}

// The list ends at a "..LAYOUT" token followed by one beginning with "000"
// (or by none), or where the text ends.
std::optional<Word> LexReader::next() {
  while (!finished_) {
    bool read = next_token();
    if (read && token_.starts_with("..LAYOUT")) {
      const std::uint64_t layout = token_start_;
      const bool line_ended = line_ends_before_token_;
      read = next_token();
      if (!read || token_.starts_with("000")) {
        end_words(layout, line_ended);
        return std::nullopt;
      }
      continue;
    }
    if (!read) {
      end_words(text_.offset(), after_line_end_);
      return std::nullopt;
    }
    if (token_.starts_with("..")) continue;
    ++shape_.words;
    return token_.word();
  }
  return std::nullopt;
}

}  // namespace viruvu::wordlist
