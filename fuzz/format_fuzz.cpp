// The other programs' lists on arbitrary bytes. The first input byte picks
// the format. Reading ends, and every word it gives is UTF-8 with no white
// space and no control character. The words read that a dictionary in code
// page 850 stores, as an export gives them back (their characters, once
// composed), are written so that reading the written list gives them back:
// in their order, or, for Chrome, sorted and each once, but for those the
// writer names as refused.

#include <algorithm>

#include "dictionary/dictionary.h"
#include "fuzz/require.h"
#include "testing/memory_file_system.h"
#include "testing/word_sources.h"
#include "wordlist/code_page_filters.h"
#include "wordlist/lists.h"
#include "wordlist/utf8_reader.h"

namespace {

using namespace viruvu;

constexpr wordlist::Format kFormats[] = {
    wordlist::Format::hunspell, wordlist::Format::aspell,  wordlist::Format::libreoffice,
    wordlist::Format::word,     wordlist::Format::enchant, wordlist::Format::firefox,
    wordlist::Format::chrome,
};

class Refusals final : public wordlist::Losses {
 public:
  void lost(const wordlist::Loss& loss) override {
    if (loss.kind == wordlist::LossKind::refused || loss.kind == wordlist::LossKind::repeated) {
      refused.push_back(loss.word);
    }
  }
  std::vector<std::string> refused;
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

std::vector<std::string> words_of(const std::string& bytes, wordlist::TextFormat& format) {
  testing::MemoryFileSystem files;
  files.files["L"] = std::make_shared<std::string>(bytes);
  const auto file = files.open("L", platform::OpenMode::read);
  Refusals ignored;
  const auto list = wordlist::open_list(*file, &format, true, ignored);
  std::vector<std::string> words = testing::texts_of(*list);
  require_words(words);
  return words;
}

// The words as a dictionary in code page 850 would give them back.
std::vector<std::string> as_exported(const std::vector<std::string>& words) {
  static const auto cp850 = wordlist::CodePage::load(850);
  fuzz::require(cp850.has_value());
  testing::WordsFrom source(words);
  Refusals ignored;
  wordlist::ToCodePage stored(source, &*cp850, ignored);
  std::vector<std::string> bytes;
  for (const auto& word : testing::texts_of(stored)) {
    if (dictionary::storable(word)) bytes.push_back(word.substr(0, dictionary::kWordBytes));
  }
  testing::WordsFrom dictionary_words(bytes);
  wordlist::FromCodePage text(dictionary_words, &*cp850);
  return testing::texts_of(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const auto format_of = [&] {
    return wordlist::text_format(kFormats[data[0] % std::size(kFormats)], {.language = "fr"});
  };
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const auto reading = format_of();
  const auto words = as_exported(words_of(bytes, *reading));

  testing::MemoryFileSystem files;
  files.files["W"] = std::make_shared<std::string>();
  const auto out = files.open("W", platform::OpenMode::update);
  const auto writing = format_of();
  Refusals refusals;
  const auto writer = wordlist::list_writer(*out, writing.get(), refusals);
  testing::WordsFrom source(words);
  while (const auto word = source.next()) fuzz::require(writer->put(*word));
  fuzz::require(writer->finish());

  std::vector<std::string> expected = words;
  for (const auto& refused : refusals.refused) {
    expected.erase(std::find(expected.begin(), expected.end(), refused));
  }
  if (writing->sorted()) std::sort(expected.begin(), expected.end());
  const auto reread = format_of();
  fuzz::require(words_of(*files.files["W"], *reread) == expected);
  return 0;
}
