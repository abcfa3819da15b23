#pragma once

#include <set>
#include <string>
#include <vector>

#include "dictionary/dictionary.h"
#include "driver/messages.h"
#include "wordlist/word_stream.h"

namespace viruvu::driver {

// Passes every word of `source` to `sink`, in order, until the source ends.
// False when the sink took no more.
bool pump(wordlist::WordSource& source, wordlist::WordSink& sink);

// The words of an existing dictionary as a run takes them: counted first,
// then found by their numbers, and listed in dictionary order, numbered
// from 1.
class DictionaryWords : public wordlist::WordSource {
 public:
  // How many words there are, before any is found or listed; a status when
  // that cannot be told, or the dictionary is damaged and nothing may
  // build on it.
  virtual dictionary::Status count(int& words) = 0;
  // Once counted: the number of the first word that equals `word` (its
  // first 21 bytes), or 0 when none does. Found in memory, with no read.
  virtual int find(std::string_view word) const = 0;
  // The number of the last word listed.
  virtual int words() const = 0;
  virtual dictionary::Status status() const = 0;
};

// The words of the dictionary's entries as they stand, in its image.
// Counting checks the whole dictionary; a listing without a count goes
// past damage, and names the first it met.
class DictionarySource final : public DictionaryWords {
 public:
  explicit DictionarySource(dictionary::DictionaryImage image)
      : image_(std::move(image)), reader_(image_) {}

  dictionary::Status count(int& words) override;
  int find(std::string_view word) const override { return finder_.find(word); }
  std::optional<wordlist::Word> next() override;
  int words() const override { return words_; }
  dictionary::Status status() const override { return reader_.status(); }

  const std::optional<dictionary::Fault>& first_fault() const { return reader_.first_fault(); }

 private:
  const dictionary::DictionaryImage image_;
  dictionary::Reader reader_;  // of image_
  dictionary::Finder finder_;
  int words_ = 0;
};

// The words a salvage recovered, each once; a word that stood more than
// once, or that the damage may have made, is named as it is listed. A file
// that holds no dictionary has no words to count or list, and that is its
// status.
class SalvagedSource final : public DictionaryWords {
 public:
  SalvagedSource(dictionary::Salvage salvage, wordlist::Losses& losses, Messages& say)
      : salvage_(std::move(salvage)), losses_(losses), say_(say) {}

  dictionary::Status count(int& words) override;
  int find(std::string_view word) const override;
  std::optional<wordlist::Word> next() override;
  int words() const override { return words_; }
  dictionary::Status status() const override { return salvage_.status; }

  // The damaged places the salvage passed over, and how many of its words
  // are doubtful.
  const std::vector<dictionary::Fault>& skipped() const { return salvage_.skipped; }
  int doubtful() const { return static_cast<int>(salvage_.doubtful.size()); }

 private:
  dictionary::Salvage salvage_;
  wordlist::Losses& losses_;  // the repeats
  Messages& say_;             // the doubtful words
  int words_ = 0;
  std::size_t next_doubtful_ = 0;  // of salvage_.doubtful, in the order of the words
};

// What a new dictionary does with words it is given.
struct Taking {
  // No word twice: a word the dictionary holds already is counted, not
  // taken again.
  bool merge = false;
  // Once the dictionary is full, go on counting the words it would hold,
  // for the message that says how many.
  bool count_past_limit = false;
  // The list holds text (UTF-8), not the dictionary's own bytes: the words
  // are named as its text.
  bool list_is_text = false;
};

// Past the limit, the distinct words a merge would add are told apart up to
// this many; past them, a count is a least count.
inline constexpr std::size_t kCountedPastLimit = 100000;

// A new dictionary, as a sink. A word the dictionary cannot store (empty
// after cleaning, or beginning with 0xFD or above) is passed over, and a
// word that arrives changed (cut to 21 bytes, control characters dropped)
// is kept; both are named.
class DictionarySink final : public wordlist::WordSink {
 public:
  DictionarySink(dictionary::Builder& builder, wordlist::Losses& losses, Taking taking)
      : builder_(builder), losses_(losses), taking_(taking) {}

  // Merging: the words the dictionary had, in their order, before any word
  // of the list; each once. `old` finds them afterwards.
  bool keep(DictionaryWords& old);

  bool put(const wordlist::Word& word) override;
  bool finish() override;

  dictionary::Status status() const { return status_; }
  int added() const { return added_; }
  int already_there() const { return already_there_; }
  // Past the limit: how many words the dictionary would hold, and whether
  // that is only the least it would hold.
  bool past_limit() const { return beyond_ > 0; }
  long would_hold() const { return dictionary::kMaxWords + beyond_; }
  bool would_hold_at_least() const { return beyond_uncounted_; }

 private:
  bool held(const wordlist::Word& word, const std::string& given);
  void name_repeat(const std::string& text, bool dictionary_bytes);
  void count_past_limit(const std::string& text);

  dictionary::Builder& builder_;
  wordlist::Losses& losses_;
  Taking taking_;
  DictionaryWords* old_ = nullptr;
  dictionary::Status status_;
  int added_ = 0;
  int already_there_ = 0;
  long beyond_ = 0;
  // Merging: the words past the limit, each counted once, as far as
  // kCountedPastLimit of them.
  std::set<std::string> beyond_words_;
  bool beyond_uncounted_ = false;
  // The repeated words named so far, each named once; at most a dictionary's
  // words.
  std::set<std::string> named_;
};

// The words of the dictionary that a word list lacks, each once, in
// dictionary order: a filter for adding them to the list.
class MissingWords final : public wordlist::WordSource {
 public:
  // `held`: by entry number, the words the list holds.
  MissingWords(DictionaryWords& words, std::vector<bool> held)
      : words_(words), held_(std::move(held)) {}

  std::optional<wordlist::Word> next() override;
  int already_there() const { return already_there_; }
  // The dictionary's own repeats, passed over.
  int repeats() const { return repeats_; }

 private:
  DictionaryWords& words_;
  std::vector<bool> held_;
  std::string previous_;
  bool first_ = true;
  int already_there_ = 0;
  int repeats_ = 0;
};

// The words of a dictionary on their way into PERSONAL.LEX, as they are:
// each that a plain import of the list would not read back is named. Such
// an import skips a word that begins with ".." as a dot command, and
// "..LAYOUT" with the word after it, or ends the list there when that word
// begins with "000"; in a list of the dictionary's bytes (`of_bytes`) it
// splits a word at a byte with the top bit set that it takes as a space.
class PlainImportWatch final : public wordlist::WordSource {
 public:
  PlainImportWatch(wordlist::WordSource& words, wordlist::Losses& losses, bool of_bytes,
                   bool merging)
      : words_(words), losses_(losses), of_bytes_(of_bytes), merging_(merging) {}

  std::optional<wordlist::Word> next() override;

 private:
  std::optional<wordlist::Rule> unread_by(std::string_view word);
  void name_split(const std::string& word);

  wordlist::WordSource& words_;
  wordlist::Losses& losses_;
  bool of_bytes_;
  bool merging_;
  bool after_layout_ = false;  // the last word was "..LAYOUT", which takes the next with it
  bool ended_ = false;         // at "..LAYOUT" and "000"
};

}  // namespace viruvu::driver
