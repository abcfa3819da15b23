// The word list reader on arbitrary bytes. The first byte chooses how the
// rest is read: as the dictionary's own bytes, or as UTF-8 text for code
// page 850. Either way the reader ends, and every word that reaches the
// dictionary is of bytes 0x20 and above. Read as bytes, the words are
// exactly those of a plain second reading of the list past its byte-order
// mark; read as UTF-8, the list fails only where the host's converter, too,
// finds no UTF-8, and never where it does. UTF-16 and UTF-32 give no word.

#include "fuzz/reference_word_list.h"
#include "fuzz/require.h"
#include "testing/host_converter.h"
#include "testing/memory_file_system.h"
#include "wordlist/code_page_filters.h"
#include "wordlist/lex_reader.h"

using viruvu::fuzz::require;

namespace {

const viruvu::wordlist::CodePage& cp850() {
  static const auto code_page = viruvu::wordlist::CodePage::load(850);
  require(code_page.has_value());
  return *code_page;
}

class IgnoredLosses final : public viruvu::wordlist::Losses {
 public:
  void lost(const viruvu::wordlist::Loss&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool as_utf8 = data[0] % 2 == 1;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  viruvu::testing::MemoryFileSystem file_system;
  file_system.files["L"] = std::make_shared<std::string>(bytes);
  auto file = file_system.open("L", viruvu::platform::OpenMode::read);

  using Text = viruvu::wordlist::LexReader::Text;
  IgnoredLosses losses;
  viruvu::wordlist::FileBytes file_bytes(*file);
  viruvu::wordlist::LexReader reader(file_bytes, as_utf8 ? Text::utf8 : Text::bytes, losses);
  viruvu::wordlist::ToCodePage converted(reader, as_utf8 ? &cp850() : nullptr, losses);
  std::vector<std::string> words;
  while (auto word = converted.next()) {
    require(word->text.size() <= 39);
    for (const char c : word->text) require(static_cast<unsigned char>(c) >= 0x20);
    words.push_back(word->text);
    require(words.size() <= size);  // more words than bytes: no end
  }
  require(!reader.next());
  using Kind = viruvu::wordlist::ListTrouble::Kind;
  const Kind trouble = reader.trouble().kind;
  if (trouble == Kind::wide_text) {
    require(words.empty());
    return 0;
  }
  const std::string_view text = bytes.substr(reader.shape().mark.size());
  if (!as_utf8) {
    require(trouble == Kind::none);
    require(words == viruvu::fuzz::reference_tokens(text, 39));
    return 0;
  }
  const bool valid = viruvu::testing::host_finds_utf8(viruvu::fuzz::text_of(text));
  if (valid) require(trouble == Kind::none);
  if (trouble != Kind::none) require(!valid);
  return 0;
}
