// The other programs' lists, and PERSONAL.LEX as UTF-8 text, on arbitrary
// bytes. The first input byte picks the format; the rest, up to the first
// 0x00 0x00 pair, is an old list, and what follows, cut at spaces, are new
// words.
//
// Reading ends, and every word it gives is UTF-8 with no white space and
// no control character. The words read that a dictionary in code page 850
// stores, as an export gives them back, are written into a new list so
// that reading it gives them back: in their order, or, for Chrome, sorted
// and each once, but for those the writer names as left out. The new words
// added to the old list leave every byte of it as it was, around them:
// read again, it gives the old words and the new, and nothing else. Words
// that begin with ".." go into no PERSONAL.LEX: its reading takes them for
// dot commands, and a merge leaves them out.

#include <algorithm>

#include "dictionary/dictionary.h"
#include "fuzz/require.h"
#include "testing/memory_file_system.h"
#include "testing/word_sources.h"
#include "wordlist/clean_word.h"
#include "wordlist/code_page_filters.h"
#include "wordlist/formats.h"
#include "wordlist/lists.h"
#include "wordlist/utf8_reader.h"

namespace {

using namespace viruvu;

constexpr wordlist::Format kFormats[] = {
    wordlist::Format::hunspell, wordlist::Format::aspell,  wordlist::Format::libreoffice,
    wordlist::Format::word,     wordlist::Format::enchant, wordlist::Format::firefox,
    wordlist::Format::chrome,   wordlist::Format::lex,
};

// The words a writer left out, by name.
class LeftOut final : public wordlist::Losses {
 public:
  void lost(const wordlist::Loss& loss) override {
    using wordlist::LossKind;
    if (loss.kind == LossKind::refused || loss.kind == LossKind::repeated ||
        loss.kind == LossKind::not_in_charset) {
      words.push_back(loss.word);
    }
  }
  std::vector<std::string> words;
};

void require_words(const std::vector<std::string>& words) {
  for (const auto& word : words) {
    fuzz::require(wordlist::is_utf8(word));
    for (std::size_t at = 0; at < word.size();) {
      const auto character = std::string_view(word).substr(at, wordlist::utf8_length(word[at]));
      const char32_t c = wordlist::code_point_of(character);
      fuzz::require(c >= 0x20 && c != 0x85 && c != 0x1680 && c != 0x2028 && c != 0x2029 &&
                    c != 0x205F && c != 0x3000 && !(c >= 0x2000 && c <= 0x200A && c != 0x2007));
      at += character.size();
    }
  }
}

struct Read {
  std::vector<std::string> words;
  bool whole = false;  // read to its end, without trouble
  std::string charset;
};

// A list's rules: a format's, or, where `format` is null, PERSONAL.LEX's.
const wordlist::TextFormat& rules_of(const wordlist::TextFormat* format) {
  return format ? *format : wordlist::lex_format();
}

// The words that may go into a list of `format`.
std::vector<std::string> for_list(const wordlist::TextFormat* format,
                                  std::vector<std::string> words) {
  if (format) return words;
  std::erase_if(words, [](const std::string& word) { return word.starts_with(".."); });
  return words;
}

Read read_back(testing::MemoryFileSystem& files, const std::string& name,
               const wordlist::TextFormat* format) {
  const auto file = files.open(name, platform::OpenMode::read);
  LeftOut ignored;
  wordlist::FileBytes bytes(*file);
  const auto list = wordlist::open_list(bytes, format, true, ignored);
  Read read{testing::texts_of(*list), !list->trouble(), ""};
  read.charset = list->shape().charset.name();
  require_words(read.words);
  return read;
}

// The words as a dictionary in code page 850 would give them back.
std::vector<std::string> as_exported(const std::vector<std::string>& words) {
  static const auto cp850 = wordlist::CodePage::load(850);
  fuzz::require(cp850.has_value());
  testing::WordsFrom source(words);
  LeftOut ignored;
  wordlist::ToCodePage stored(source, &*cp850, ignored);
  std::vector<std::string> bytes;
  for (const auto& word : testing::texts_of(stored)) {
    if (dictionary::storable(word)) bytes.push_back(word.substr(0, dictionary::kWordBytes));
  }
  testing::WordsFrom dictionary_words(bytes);
  wordlist::FromCodePage text(dictionary_words, &*cp850);
  return testing::texts_of(text);
}

// Writes `words` into the file `name`, anew or added to `old`; the words
// that arrive in it, in the order of their putting.
std::vector<std::string> write(testing::MemoryFileSystem& files, const std::string& name,
                               const wordlist::TextFormat* format,
                               const std::vector<std::string>& words,
                               const wordlist::WordList* old) {
  auto out = files.create_replacement(name);
  LeftOut left_out;
  const auto writer = wordlist::list_writer(out->file(), format, left_out, old);
  testing::WordsFrom source(words);
  while (const auto word = source.next()) fuzz::require(writer->put(*word));
  fuzz::require(writer->finish());
  fuzz::require(out->commit());
  std::vector<std::string> written = words;
  for (const auto& word : left_out.words) {
    const auto found = std::find(written.begin(), written.end(), word);
    fuzz::require(found != written.end());
    written.erase(found);
  }
  fuzz::require(writer->added() == written.size());
  return written;
}

// The words of `text` cut at spaces, cleaned as a dictionary's are.
std::vector<std::string> split_words(std::string_view text) {
  std::vector<std::string> words;
  for (std::size_t at = 0; at < text.size();) {
    const auto end = std::min(text.find(' ', at), text.size());
    words.push_back(wordlist::clean_word(text.substr(at, end - at)));
    at = end + 1;
  }
  return words;
}

void fuzz_writing(const wordlist::TextFormat* format, const std::vector<std::string>& words) {
  testing::MemoryFileSystem files;
  std::vector<std::string> expected = write(files, "W", format, for_list(format, words), nullptr);
  if (rules_of(format).sorted()) std::sort(expected.begin(), expected.end());
  const Read reread = read_back(files, "W", format);
  fuzz::require(reread.whole && reread.words == expected);
}

// The old list with the new words added: its old words and the added ones
// read back; where its format keeps it unsorted, the old words first and
// every byte before the words' end and after it as it was.
void fuzz_adding(const wordlist::TextFormat* format, const std::string& old_bytes,
                 const std::vector<std::string>& new_words) {
  const wordlist::TextFormat& rules = rules_of(format);
  testing::MemoryFileSystem files;
  files.files["L"] = std::make_shared<std::string>(old_bytes);
  const auto old_file = files.open("L", platform::OpenMode::read);
  LeftOut ignored;
  wordlist::FileBytes old_list_bytes(*old_file);
  const auto old = wordlist::open_list(old_list_bytes, format, true, ignored);
  std::vector<std::string> old_words = testing::texts_of(*old);
  if (old->trouble()) return;  // a list that cannot be read is not added to
  // Bytes with NUL among them and no mark: with a line end after its first
  // line, such a list could read as UTF-16 saved without a mark.
  const bool bytes_with_nul =
      old->shape().mark.empty() && old_bytes.find('\0') != std::string::npos;
  if (bytes_with_nul) return;
  const std::vector<std::string> added =
      write(files, "M", format, for_list(format, new_words), old.get());
  const Read merged = read_back(files, "M", format);
  fuzz::require(merged.whole);
  // A list in the format's fallback whose bytes, new words and all, happen
  // to be UTF-8 reads as UTF-8.
  if (merged.charset != old->shape().charset.name()) return;
  std::vector<std::string> expected = old_words;
  expected.insert(expected.end(), added.begin(), added.end());
  if (rules.sorted()) {
    std::vector<std::string> got = merged.words;
    std::sort(got.begin(), got.end());
    std::sort(expected.begin(), expected.end());
    fuzz::require(got == expected);
    return;
  }
  fuzz::require(merged.words == expected);
  const wordlist::ListShape& shape = old->shape();
  const std::string& bytes = *files.files["M"];
  if (!shape.has_text) return;
  const bool recounted = rules.recounted(shape.first_line, 0).has_value();
  const std::uint64_t kept_from = recounted ? shape.first_line_end : 0;
  const std::string before = old_bytes.substr(kept_from, shape.words_end - kept_from);
  const std::string after = old_bytes.substr(shape.words_end);
  fuzz::require(bytes.size() >= before.size() + after.size());
  const std::size_t lead = bytes.find(before);
  fuzz::require(lead != std::string::npos && bytes.ends_with(after));
  if (!recounted) fuzz::require(lead == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const auto format =
      wordlist::text_format(kFormats[data[0] % std::size(kFormats)], {.language = "fr"});
  const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::size_t split = std::min(input.find(std::string("\0\0", 2)), input.size());
  const std::string old_bytes = input.substr(0, split);
  const auto new_words = as_exported(split_words(input.substr(std::min(split + 2, input.size()))));

  testing::MemoryFileSystem files;
  files.files["L"] = std::make_shared<std::string>(old_bytes);
  fuzz_writing(format.get(), as_exported(read_back(files, "L", format.get()).words));
  fuzz_adding(format.get(), old_bytes, new_words);
  return 0;
}
