// The salvage of a damaged dictionary: every whole entry of the file that
// is a sound word is kept, wherever it stands; no structure is trusted,
// since the damage may have struck any of it.

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <vector>

#include "dictionary/dictionary.h"
#include "dictionary/entry_scan.h"
#include "dictionary/faults.h"
#include "dictionary/read_entry.h"
#include "platform/whole_write.h"

namespace viruvu::dictionary {
namespace {

// The texts found, sorted: bytes compared unsigned, a prefix first, which is
// the dictionary order of texts without NUL.
void keep_each_once(std::vector<std::string> found, Salvage& salvage) {
  std::sort(found.begin(), found.end());
  for (auto at = found.begin(); at != found.end();) {
    const auto equal_end = std::upper_bound(at, found.end(), *at);
    if (equal_end - at > 1) salvage.repeated.push_back(*at);
    salvage.words.push_back(std::move(*at));
    at = equal_end;
  }
}

// Entries that read as words and as a marker or an empty entry with one
// byte changed alike (a letter and 20 bytes of 0xFD or 0xFE): words among
// words, where a word or the high marker follows them, and otherwise the
// changed marker or empty entries they look like.
class DoubtfulEntries {
 public:
  static bool is_doubtful(const ScannedEntry& entry) {
    return entry.read == EntryRead::whole && kind_of(entry.bytes) == EntryKind::changed_fill &&
           kind_as_text(entry.bytes) == EntryKind::word;
  }

  void hold(const ScannedEntry& entry) { held_.push_back(entry); }

  // Settles the entries held by the entry that follows them (none at the
  // end of the file): kept as words, or named as skipped.
  void settle(const ScannedEntry* next, std::vector<std::string>& found,
              std::vector<Fault>& skipped) {
    const bool among_words =
        next && next->read == EntryRead::whole &&
        (kind_of(next->bytes) == EntryKind::word || kind_of(next->bytes) == EntryKind::high_marker);
    for (const ScannedEntry& entry : held_) {
      if (among_words) {
        found.push_back(text_of(entry.bytes));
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

// A file that ends inside its header holds no entries at all.
std::optional<Fault> header_cut(platform::File& file) {
  std::array<std::uint8_t, DICT_HEADER_SIZE> header{};
  const platform::Transfer transfer = platform::read_whole(file, 0, header);
  if (!transfer.positioned || transfer.error || transfer.bytes == header.size())
    return std::nullopt;
  return Fault{.kind = FaultKind::header_cut, .offset = transfer.bytes, .found = transfer.bytes};
}

}  // namespace

Salvage salvage(platform::File& file) {
  if (auto cut = header_cut(file))
    return {.words = {}, .repeated = {}, .skipped = {std::move(*cut)}};
  EntryScan scan(file);
  std::vector<std::string> found;
  std::vector<Fault> skipped;
  int high_marker = -1;
  DoubtfulEntries doubtful;
  while (const auto entry = scan.next()) {
    if (DoubtfulEntries::is_doubtful(*entry)) {
      doubtful.hold(*entry);
      continue;
    }
    doubtful.settle(&*entry, found, skipped);
    if (entry->read == EntryRead::unreadable) {
      Fault fault = entry_fault(FaultKind::unreadable, entry->n);
      fault.reason = entry->reason;
      add_fault(skipped, std::move(fault));
      continue;
    }
    if (entry->read == EntryRead::lost) continue;  // named with its sector
    const EntryKind kind = kind_of(entry->bytes);
    if (kind == EntryKind::word) {
      found.push_back(text_of(entry->bytes));
    } else if (kind == EntryKind::high_marker) {
      if (high_marker < 0) high_marker = entry->n;
    } else if (!is_sound(kind)) {
      Fault fault = entry_fault(FaultKind::not_a_word, entry->n);
      fault.damage = kind;
      add_fault(skipped, std::move(fault));
    }
  }
  doubtful.settle(nullptr, found, skipped);
  if (auto end = end_fault(scan, high_marker)) skipped.push_back(std::move(*end));

  Salvage salvage;
  std::merge(skipped.begin(), skipped.end(), scan.lost_sectors().begin(), scan.lost_sectors().end(),
             std::back_inserter(salvage.skipped),
             [](const Fault& a, const Fault& b) { return a.offset < b.offset; });
  keep_each_once(std::move(found), salvage);
  return salvage;
}

}  // namespace viruvu::dictionary
