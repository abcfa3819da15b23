// Chrome's custom dictionary ("Custom Dictionary.txt"): UTF-8, one word a
// line, each followed by LF, sorted, every word at most 99 bytes, and then
// the line "checksum_v1 = " with the lower-case hex MD5 digest of every
// byte before it, with no line end after it. Chrome drops every word of a
// list whose checksum does not match.

#include "wordlist/formats.h"

namespace viruvu::wordlist {
namespace {

constexpr std::string_view kChecksum = "checksum_v1 = ";
constexpr std::size_t kLongestWord = 99;

class ChromeFormat final : public TextFormat {
 public:
  std::string_view program() const override { return "Chrome"; }

  std::optional<Refusal> refuses(std::string_view word) const override {
    if (word.size() > kLongestWord)
      return Refusal{Rule::chrome_length, std::to_string(kLongestWord)};
    return std::nullopt;
  }

  bool is_checksum(std::string_view text) const override { return text.starts_with(kChecksum); }
  bool sorted() const override { return true; }
  bool ends_with_digest() const override { return true; }
  std::string digest_line(std::string_view digest) const override {
    return std::string(kChecksum) + std::string(digest);
  }
};

}  // namespace

std::unique_ptr<TextFormat> chrome_format() { return std::make_unique<ChromeFormat>(); }

}  // namespace viruvu::wordlist
