// The word reader on arbitrary bytes: it ends, and gives exactly the words of
// the list in list order, each non-empty, of bytes 0x20 and above, and not
// beginning with 0xFD or above.

#include "fuzz/reference_word_list.h"
#include "fuzz/require.h"
#include "testing/memory_file_system.h"
#include "wordlist/clean_word.h"
#include "wordlist/word_list_reader.h"

using viruvu::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  viruvu::testing::MemoryFileSystem file_system;
  file_system.files["L"] = std::make_shared<std::string>(bytes);
  auto file = file_system.open("L", viruvu::platform::OpenMode::read);

  viruvu::wordlist::WordListReader reader(*file);
  std::vector<std::string> words;
  while (auto word = reader.next_word()) {
    require(!word->empty() && static_cast<unsigned char>((*word)[0]) < 0xFD);
    for (const char c : *word) require(static_cast<unsigned char>(c) >= 0x20);
    words.push_back(*word);
    require(words.size() <= size);  // more words than bytes: no end
  }
  require(!reader.next_word() && !reader.failed());
  require(words == viruvu::fuzz::reference_words(bytes, viruvu::wordlist::kMaxWordBytes));
  return 0;
}
