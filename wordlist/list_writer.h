#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/text_converter.h"
#include "wordlist/byte_source.h"
#include "wordlist/output_file.h"
#include "wordlist/text_format.h"
#include "wordlist/word_list.h"

namespace viruvu::wordlist {

// Writes a word list: a new one as its format has it (its header, one word
// a line in its charset and line end, its trailer), or, for a merge, an
// existing list again with words added. Everything the old list holds stays
// as it was, byte for byte: its header, comments, order, line ends, lines
// of any length, words the dictionary cannot store. Each new word goes in
// after its words and before what closes the list, in the list's own
// charset and line end; a list whose format wants it sorted (Chrome) gets
// each new word in its place instead. A count or checksum the list carries
// is made right for the whole list. A word the program would refuse or
// misread, or that the list's charset lacks, is left out and named; a
// sorted list's words come each once.
class ListWriter final : public WordSink {
 public:
  // `old`: the list to add to, its words read through; null for a new list.
  // An old list with nothing after its byte-order mark is written as a new
  // one, behind its mark.
  ListWriter(platform::File& out, const TextFormat& format, Losses& losses,
             const WordList* old = nullptr);

  bool put(const Word& word) override;
  bool finish() override;

  // The words written.
  std::size_t added() const { return added_; }
  // Why the old list could not be copied, when that is why the writing
  // failed; a failed write of the new file tells its own reason.
  const ListTrouble& trouble() const { return trouble_; }

 private:
  bool start();
  bool copy(std::uint64_t from, std::optional<std::uint64_t> to);
  std::optional<std::string> encoded(std::string_view text);
  void write_word(std::string_view text);
  void write_line_end();
  void pay_line_end();
  // Text the charset has, converted with the text held before it; bytes as
  // they are, after the text held.
  void write_text(std::string_view utf8);
  void write_held_text();
  void write_bytes(std::string_view bytes);
  void sort_held();
  bool merge_sorted();
  std::string lead();

  OutputFile out_;
  const TextFormat& format_;
  Losses& losses_;
  const WordList* old_;              // null when the list is written anew
  std::optional<FileBytes> copied_;  // the old list's bytes, as far as they were copied
  platform::Charset charset_;
  std::string mark_;                                    // a new list's byte-order mark
  std::string line_end_;                                // as text
  std::unique_ptr<platform::TextConverter> converter_;  // none for UTF-8
  // A charset of wide units (UTF-16) has every character: no word of UTF-8
  // text need be converted alone to find those it lacks.
  bool takes_any_text_ = false;
  std::string text_;  // held for one conversion, up to kTextHeld bytes
  static constexpr std::size_t kTextHeld = 8192;
  std::vector<std::string> held_;  // the words of a sorted list, to go in their places
  std::size_t added_ = 0;
  bool started_ = false;
  bool line_end_owed_ = false;  // by the old list's last line, before a new word
  bool failed_ = false;
  ListTrouble trouble_;
};

}  // namespace viruvu::wordlist
