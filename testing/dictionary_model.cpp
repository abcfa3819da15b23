#include "testing/dictionary_model.h"

#include <algorithm>

namespace viruvu::testing {
namespace {

std::string entry(const std::string& text) {
  std::string bytes = text;
  bytes.resize(22, '\0');
  return bytes;
}

std::string filled(char fill) { return entry(std::string(21, fill)); }

}  // namespace

std::vector<std::string> dictionary_order(std::vector<std::string> words) {
  for (auto& word : words) word.resize(std::min<std::size_t>(word.size(), 21));
  // std::string compares its bytes as unsigned char, a prefix first.
  std::sort(words.begin(), words.end());
  return words;
}

std::string model_dictionary(std::vector<std::string> words, bool indexed) {
  words = dictionary_order(std::move(words));
  std::vector<std::string> entries{filled('\x02')};
  for (const auto& word : words) entries.push_back(entry(word));
  entries.push_back(filled('\xFD'));
  const std::size_t count = entries.size();
  const std::size_t blocks = (count - 1) / 23 + 1;
  while (entries.size() < blocks * 23) entries.push_back(filled('\xFE'));

  std::string header(512, '\xFE');
  header.replace(0, 4, "\x02\x02\x02\x02");
  header[508] = '\x00';
  header[509] = '\x16';
  const std::size_t stated_count = indexed ? count : 2;
  header[510] = static_cast<char>(stated_count / 256);
  header[511] = static_cast<char>(stated_count % 256);
  if (indexed) {
    for (std::size_t block = 0; block < blocks; ++block) {
      header.replace(4 * block, 4, entries[23 * block].substr(0, 4));
    }
  }

  std::string file = header;
  for (const auto& e : entries) file += e;
  return file;
}

}  // namespace viruvu::testing
