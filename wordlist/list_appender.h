#pragma once

#include <string>
#include <vector>

#include "wordlist/output_file.h"
#include "wordlist/text_format.h"
#include "wordlist/word_stream.h"

namespace viruvu::wordlist {

// Writes an existing word list again, with words added: everything the list
// holds stays as it was (its header, comments, order, line ends, words the
// dictionary cannot store), and each word put here goes in after its words,
// before what closes the list, in the list's own charset and line end. A
// list whose format wants it sorted (Chrome) gets each new word in its
// place instead; a count or checksum the list carries is made right for the
// whole list. A word the program would refuse or misread is left out and
// named, as when a list is written anew.
class ListAppender final : public WordSink {
 public:
  // `text` null: PERSONAL.LEX, whose words come as they are to be written.
  ListAppender(platform::File& old_list, const ListShape& shape, Charset charset, TextFormat* text,
               platform::File& out, Losses& losses)
      : old_(old_list), shape_(shape), charset_(charset), text_(text), out_(out), losses_(losses) {}

  bool put(const Word& word) override;
  bool finish() override;

  std::size_t added() const { return added_; }

 private:
  bool start();
  bool copy(std::uint64_t from, std::optional<std::uint64_t> to);
  std::optional<std::string> encoded(std::string_view text) const;
  bool write_word(std::string_view text);
  bool merge_sorted();
  std::optional<std::string> first_line();

  platform::File& old_;
  ListShape shape_;
  Charset charset_;
  TextFormat* text_;
  OutputFile out_;
  Losses& losses_;
  std::vector<std::string> held_;  // new words of a sorted list, to go in their places
  std::size_t added_ = 0;
  bool started_ = false;
  bool failed_ = false;
};

}  // namespace viruvu::wordlist
