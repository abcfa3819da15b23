// The salvage of a damaged dictionary: every whole entry of the file that
// is a sound word is kept, wherever it stands; no structure is trusted,
// since the damage may have struck any of it, but what the structure still
// tells names the words the damage may have made.

#include <algorithm>
#include <array>
#include <iterator>
#include <numeric>
#include <optional>
#include <vector>

#include "dictionary/dictionary.h"
#include "dictionary/doubts.h"
#include "dictionary/entry_scan.h"
#include "dictionary/faults.h"
#include "dictionary/read_entry.h"

namespace viruvu::dictionary {
namespace {

// The words found, each once, sorted: bytes compared unsigned, a prefix
// first, which is the dictionary order of texts without NUL. A word is
// doubtful when every place it stood in is: named where it first stood.
void keep_each_once(const PlacedWords& found, const std::vector<std::optional<Fault>>& doubts,
                    Salvage& salvage) {
  std::vector<std::size_t> order(found.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return found[a].text < found[b].text; });
  for (auto at = order.begin(); at != order.end();) {
    const std::string& text = found[*at].text;
    const auto equal_end =
        std::find_if(at, order.end(), [&](std::size_t i) { return found[i].text != text; });
    if (equal_end - at > 1) salvage.repeated.push_back(text);
    if (std::all_of(at, equal_end, [&](std::size_t i) { return doubts[i].has_value(); })) {
      salvage.doubtful.push_back(*doubts[*at]);
    }
    salvage.words.push_back(text);
    at = equal_end;
  }
}

// Entries that read as words and as a marker or an empty entry with one
// byte changed alike (a letter and 20 bytes of 0xFD or 0xFE): words among
// words, where a word or the high marker follows them, and otherwise the
// changed marker or empty entries they look like.
class TwoWayEntries {
 public:
  static bool reads_two_ways(const ScannedEntry& entry) {
    return entry.read == EntryRead::whole && kind_of(entry.bytes) == EntryKind::changed_fill &&
           kind_as_text(entry.bytes) == EntryKind::word;
  }

  void hold(const ScannedEntry& entry) { held_.push_back(entry); }

  // Settles the entries held by the entry that follows them (none at the
  // end of the file): kept as words, or named as skipped.
  void settle(const ScannedEntry* next, PlacedWords& found, std::vector<Fault>& skipped) {
    const bool among_words =
        next && next->read == EntryRead::whole &&
        (kind_of(next->bytes) == EntryKind::word || kind_of(next->bytes) == EntryKind::high_marker);
    for (const ScannedEntry& entry : held_) {
      if (among_words) {
        found.push_back({.n = entry.n, .text = text_of(entry.bytes)});
        continue;
      }
      Fault fault = entry_fault(FaultKind::not_a_word, entry.n);
      fault.damage = EntryKind::changed_fill;
      add_fault(skipped, std::move(fault));
    }
    held_.clear();
  }

 private:
  std::vector<ScannedEntry> held_;
};

// The word of an entry that reaches into a sector lost or unreadable, when
// its text and a NUL after it lie wholly before that sector: the rest of a
// word's entry can only have been NUL bytes.
std::optional<std::string> word_before_loss(const ScannedEntry& entry) {
  const auto intact = entry.bytes.begin() + static_cast<std::ptrdiff_t>(entry.intact);
  const auto nul = std::find(entry.bytes.begin(), intact, 0);
  if (nul == intact) return std::nullopt;
  DictionaryEntry word{};
  std::copy(entry.bytes.begin(), nul, word.begin());
  if (kind_of(word) != EntryKind::word) return std::nullopt;
  return text_of(word);
}

// The header, when the file holds one whole: a file that ends inside it
// holds no entries at all. Its keys are worth reading when bytes 508 and
// 509 are as the format writes them.
struct Header {
  std::optional<Fault> cut;
  std::optional<std::array<IndexKey, DICT_MAX_BLOCKS>> keys;
};

Header read_header(const DictionaryImage& image) {
  Header header;
  if (image.unread_in(0, DICT_HEADER_SIZE)) return header;
  if (image.size() < DICT_HEADER_SIZE) {
    header.cut = header_cut_fault(image.size());
    return header;
  }
  const auto bytes = image.bytes().first<DICT_HEADER_SIZE>();
  if (bytes[DICT_ZERO_BYTE_OFFSET] != 0 || bytes[DICT_ENTRY_SIZE_OFFSET] != DICT_ENTRY_SIZE) {
    return header;
  }
  header.keys.emplace();
  for (int block = 0; block < DICT_MAX_BLOCKS; ++block) {
    (*header.keys)[static_cast<std::size_t>(block)] = index_key(bytes, block);
  }
  return header;
}

// Every entry of the scan, in the order of the file: the words found, the
// places skipped, and the landmarks that tell which words to doubt.
class SalvageScan {
 public:
  explicit SalvageScan(const DictionaryImage& image) : image_(image), scan_(image) {}

  void run();

  EntryScan& entries() { return scan_; }
  const PlacedWords& found() const { return found_; }
  std::vector<Fault>& skipped() { return skipped_; }
  Landmarks& landmarks() { return landmarks_; }
  // Whether any entry was one the format writes: a file with none holds no
  // dictionary.
  bool any_sound() const { return any_sound_; }

 private:
  void take(const ScannedEntry& entry);
  void take_whole(const ScannedEntry& entry);

  const DictionaryImage& image_;
  EntryScan scan_;
  PlacedWords found_;
  std::vector<Fault> skipped_;
  Landmarks landmarks_;
  TwoWayEntries two_way_;
  bool any_sound_ = false;
};

void SalvageScan::run() {
  while (const auto entry = scan_.next()) {
    if (entry->n % DICT_ENTRIES_PER_BLOCK == 0) {
      landmarks_.block_starts.push_back(
          entry->read == EntryRead::whole ? std::optional(key_of(entry->bytes)) : std::nullopt);
    }
    if (TwoWayEntries::reads_two_ways(*entry)) {
      two_way_.hold(*entry);
      continue;
    }
    two_way_.settle(&*entry, found_, skipped_);
    take(*entry);
  }
  two_way_.settle(nullptr, found_, skipped_);
  const int high_marker = landmarks_.high_markers.empty() ? -1 : landmarks_.high_markers.front();
  if (auto end = end_fault(image_, high_marker)) skipped_.push_back(std::move(*end));
}

void SalvageScan::take(const ScannedEntry& entry) {
  if (entry.read == EntryRead::whole) return take_whole(entry);
  if (auto word = word_before_loss(entry)) {
    any_sound_ = true;
    found_.push_back({.n = entry.n, .text = std::move(*word)});
    return;
  }
  if (entry.read == EntryRead::lost) return;  // named with its sector
  Fault fault = entry_fault(FaultKind::unreadable, entry.n);
  fault.reason = entry.reason;
  add_fault(skipped_, std::move(fault));
}

void SalvageScan::take_whole(const ScannedEntry& entry) {
  const EntryKind kind = kind_of(entry.bytes);
  if (is_sound(kind)) any_sound_ = true;
  if (kind == EntryKind::word) {
    found_.push_back({.n = entry.n, .text = text_of(entry.bytes)});
  } else if (kind == EntryKind::high_marker) {
    landmarks_.high_markers.push_back(entry.n);
  } else if (!is_sound(kind)) {
    Fault fault = entry_fault(FaultKind::not_a_word, entry.n);
    fault.damage = kind;
    add_fault(skipped_, std::move(fault));
  }
}

// Past the 127 blocks a dictionary can have, nothing is read: the bytes
// there, as the file's length tells, are one place.
void name_bytes_beyond(const EntryScan& scan, std::vector<Fault>& skipped) {
  if (scan.next_entry() < DICT_MAX_ENTRIES) return;
  std::optional<Fault> unreadable;
  if (const std::uint64_t bytes = scan.bytes_left(unreadable)) {
    skipped.push_back(bytes_after_fault(DICT_MAX_ENTRIES, bytes));
  }
  if (unreadable) skipped.push_back(std::move(*unreadable));
}

// A file that holds no entry the format writes holds no dictionary: for
// the system's reason, where it could not read part of the file.
Status no_dictionary(const DictionaryImage& image, const Fault& first_skipped) {
  if (const auto* reason = image.unread_in(0, image.size())) {
    return {.step = Step::salvage, .reason = *reason};
  }
  return {.step = Step::salvage, .fault = first_skipped};
}

}  // namespace

Salvage salvage(const DictionaryImage& image) {
  Header header = read_header(image);
  if (header.cut) {
    return {.status = no_dictionary(image, *header.cut), .skipped = {std::move(*header.cut)}};
  }
  SalvageScan scan(image);
  scan.landmarks().keys = std::move(header.keys);
  scan.run();
  name_bytes_beyond(scan.entries(), scan.skipped());

  Salvage salvage;
  const auto& lost = scan.entries().lost_sectors();
  std::merge(scan.skipped().begin(), scan.skipped().end(), lost.begin(), lost.end(),
             std::back_inserter(salvage.skipped),
             [](const Fault& a, const Fault& b) { return a.offset < b.offset; });
  if (!scan.any_sound()) {
    salvage.status = no_dictionary(image, salvage.skipped.front());
    return salvage;
  }
  keep_each_once(scan.found(), doubts(scan.found(), scan.landmarks()), salvage);
  return salvage;
}

}  // namespace viruvu::dictionary
