#include "testing/damaged_dictionaries.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "testing/dictionary_model.h"

namespace viruvu::testing {
namespace {

constexpr std::size_t kHeader = 512;
constexpr std::size_t kEntry = 22;
constexpr std::size_t kBlock = 506;
constexpr std::size_t kSector = 512;
constexpr std::size_t kShortestLostSector = 43;
constexpr std::size_t kEntries = 2921;  // in the 127 blocks a dictionary can have

std::size_t below(std::mt19937& random, std::size_t n) { return n == 0 ? 0 : random() % n; }

char random_byte(std::mt19937& random) { return static_cast<char>(below(random, 256)); }

// Mostly small letters; now and then a capital, a digit or a byte of a
// code page's letters (0x80 to 0xFC).
std::string random_word(std::mt19937& random) {
  std::string word;
  const std::size_t length = 1 + below(random, below(random, 4) == 0 ? 21 : 10);
  for (std::size_t i = 0; i < length; ++i) {
    const std::size_t kind = below(random, 40);
    if (kind == 0) {
      word += static_cast<char>(0x80 + below(random, 0x7D));
    } else if (kind == 1) {
      word += static_cast<char>('A' + below(random, 26));
    } else if (kind == 2) {
      word += static_cast<char>('0' + below(random, 10));
    } else {
      word += static_cast<char>('a' + below(random, 26));
    }
  }
  return word;
}

std::size_t random_count(std::mt19937& random) {
  static const std::size_t kCounts[] = {0, 1, 2, 21, 22, 23, 44, 45, 2919};
  if (below(random, 10) == 0) return kCounts[below(random, std::size(kCounts))];
  return below(random, below(random, 5) == 0 ? 1500 : 300);
}

std::size_t blocks_of(const std::string& bytes) {
  return bytes.size() > kHeader ? (bytes.size() - kHeader) / kBlock : 0;
}

using Damage = std::function<std::string(std::mt19937&, DamagedDictionary&)>;

std::string flip_bits(std::mt19937& random, DamagedDictionary& d) {
  const std::size_t flips = 1 + below(random, 4);
  for (std::size_t i = 0; i < flips && !d.bytes.empty(); ++i) {
    d.bytes[below(random, d.bytes.size())] ^= static_cast<char>(1 << below(random, 8));
  }
  return std::to_string(flips) + " bits flipped";
}

// Bytes set to another value: any, or one of the format's own.
std::string rot_bytes(std::mt19937& random, DamagedDictionary& d) {
  static const char kFormatBytes[] = {'\x00', '\x02', '\xFD', '\xFE'};
  const std::size_t rotted = 1 + below(random, 3);
  for (std::size_t i = 0; i < rotted && d.bytes.size() > kHeader; ++i) {
    const std::size_t at = kHeader + below(random, d.bytes.size() - kHeader);
    // An entry's first byte, as often as any other.
    const std::size_t offset = below(random, 2) == 0 ? at - (at - kHeader) % kEntry : at;
    d.bytes[offset] = below(random, 2) == 0 ? kFormatBytes[below(random, 4)] : random_byte(random);
  }
  return std::to_string(rotted) + " bytes rotted";
}

std::string wipe_sectors(std::mt19937& random, DamagedDictionary& d) {
  const char fill = below(random, 2) == 0 ? '\0' : '\xF6';
  const std::size_t sectors = 1 + below(random, below(random, 4) == 0 ? 8 : 2);
  const std::size_t first = 1 + below(random, std::max<std::size_t>(d.bytes.size() / kSector, 1));
  for (std::size_t s = first; s < first + sectors; ++s) {
    const std::size_t start = s * kSector;
    if (start >= d.bytes.size()) break;
    std::fill_n(d.bytes.begin() + static_cast<std::ptrdiff_t>(start),
                std::min(kSector, d.bytes.size() - start), fill);
  }
  return std::to_string(sectors) + " sectors from " + std::to_string(first) +
         (fill == 0 ? " zeroed" : " filled with 0xF6");
}

std::string cut(std::mt19937& random, DamagedDictionary& d) {
  d.bytes.resize(below(random, d.bytes.size() + 1));
  return "cut at " + std::to_string(d.bytes.size());
}

std::string swap_blocks(std::mt19937& random, DamagedDictionary& d) {
  const std::size_t blocks = blocks_of(d.bytes);
  if (blocks < 2) return "no blocks to swap";
  const std::size_t a = below(random, blocks);
  const std::size_t b = (a + 1 + below(random, blocks - 1)) % blocks;
  std::swap_ranges(d.bytes.begin() + static_cast<std::ptrdiff_t>(kHeader + a * kBlock),
                   d.bytes.begin() + static_cast<std::ptrdiff_t>(kHeader + (a + 1) * kBlock),
                   d.bytes.begin() + static_cast<std::ptrdiff_t>(kHeader + b * kBlock));
  return "blocks " + std::to_string(a) + " and " + std::to_string(b) + " swapped";
}

// A block copied over another, or in after it.
std::string copy_block(std::mt19937& random, DamagedDictionary& d) {
  const std::size_t blocks = blocks_of(d.bytes);
  if (blocks < 1) return "no block to copy";
  const std::size_t from = below(random, blocks);
  const std::string block = d.bytes.substr(kHeader + from * kBlock, kBlock);
  const std::size_t to = below(random, blocks + 1);
  if (below(random, 2) == 0 && to < blocks) {
    d.bytes.replace(kHeader + to * kBlock, kBlock, block);
    return "block " + std::to_string(from) + " copied over block " + std::to_string(to);
  }
  d.bytes.insert(kHeader + to * kBlock, block);
  return "block " + std::to_string(from) + " copied in at block " + std::to_string(to);
}

// Random bytes, a transfer program's padding, or entries of random words.
std::string append(std::mt19937& random, DamagedDictionary& d) {
  const std::size_t kind = below(random, 3);
  const std::size_t count = 1 + below(random, 1200);
  if (kind == 0) {
    for (std::size_t i = 0; i < count; ++i) d.bytes += random_byte(random);
    return std::to_string(count) + " random bytes appended";
  }
  if (kind == 1) {
    d.bytes += std::string(count, below(random, 2) == 0 ? '\x1A' : '\0');
    return std::to_string(count) + " bytes of padding appended";
  }
  const std::size_t words = 1 + count / 50;
  for (std::size_t i = 0; i < words; ++i) {
    std::string entry = random_word(random);
    entry.resize(kEntry, '\0');
    d.bytes += entry;
  }
  return std::to_string(words) + " words appended";
}

std::string grow_huge(std::mt19937& random, DamagedDictionary& d) {
  d.length = d.bytes.size() + (std::uint64_t{1} << (16 + below(random, 15)));
  return "grown to " + std::to_string(d.length) + " bytes";
}

const std::vector<Damage>& damages() {
  static const std::vector<Damage> kDamages = {flip_bits,    flip_bits, rot_bytes,   rot_bytes,
                                               wipe_sectors, cut,       swap_blocks, copy_block,
                                               append,       grow_huge};
  return kDamages;
}

std::uint8_t byte_at(const DamagedDictionary& d, std::uint64_t offset) {
  return offset < d.bytes.size() ? static_cast<std::uint8_t>(d.bytes[offset]) : 0;
}

}  // namespace

DamagedDictionary damaged_dictionary(std::mt19937& random) {
  DamagedDictionary d;
  const std::size_t count = random_count(random);
  for (std::size_t i = 0; i < count; ++i) d.words.push_back(random_word(random));
  d.words = dictionary_order(d.words);
  d.sound = model_dictionary(d.words);
  d.bytes = d.sound;
  const std::size_t times = 1 + below(random, below(random, 3) == 0 ? 3 : 1);
  for (std::size_t i = 0; i < times; ++i) {
    if (!d.damage.empty()) d.damage += ", ";
    d.damage += damages()[below(random, damages().size())](random, d);
  }
  d.length = std::max<std::uint64_t>(d.length, d.bytes.size());
  return d;
}

std::optional<std::string> word_at(const DamagedDictionary& d, std::uint64_t offset) {
  if (offset + kEntry > d.length) return std::nullopt;
  std::string entry;
  for (std::size_t i = 0; i < kEntry; ++i) entry += static_cast<char>(byte_at(d, offset + i));
  const std::size_t length = entry.find('\0');
  if (length == 0 || length == std::string::npos) return std::nullopt;
  if (static_cast<unsigned char>(entry[0]) >= 0xFD) return std::nullopt;
  for (std::size_t i = 0; i < kEntry; ++i) {
    const auto byte = static_cast<unsigned char>(entry[i]);
    if (i < length ? byte < 0x20 : byte != 0) return std::nullopt;
  }
  return entry.substr(0, length);
}

std::optional<std::string> salvageable_word_at(const DamagedDictionary& d, std::uint64_t offset) {
  if (offset + kEntry > d.length) return std::nullopt;
  std::size_t intact = 0;
  while (intact < kEntry && !in_lost_sector(d, offset + intact)) ++intact;
  if (intact == kEntry) return word_at(d, offset);
  std::string text;
  for (std::size_t i = 0; i < intact; ++i) {
    const std::uint8_t byte = byte_at(d, offset + i);
    if (byte == 0) break;
    if (byte < 0x20 || (i == 0 && byte >= 0xFD)) return std::nullopt;
    text += static_cast<char>(byte);
  }
  if (text.empty() || text.size() == intact) return std::nullopt;
  return text;
}

bool in_lost_sector(const DamagedDictionary& d, std::uint64_t offset) {
  const std::uint64_t start = offset - offset % kSector;
  if (start < kHeader || start >= d.length) return false;
  const std::uint64_t end = std::min<std::uint64_t>(start + kSector, d.length);
  if (end - start < kShortestLostSector) return false;
  const std::uint8_t first = byte_at(d, start);
  for (std::uint64_t at = start; at < end; ++at) {
    if (byte_at(d, at) != first) return false;
  }
  return true;
}

std::vector<std::string> untouched_words(const DamagedDictionary& d) {
  const std::set<std::string> words(d.words.begin(), d.words.end());
  std::set<std::string> untouched;
  for (std::size_t n = 0; n < kEntries; ++n) {
    const std::uint64_t offset = kHeader + n * kEntry;
    if (offset + kEntry > d.bytes.size()) break;
    const std::string entry = d.bytes.substr(offset, kEntry);
    const std::size_t length = entry.find('\0');
    if (length == 0 || length == std::string::npos || !words.contains(entry.substr(0, length))) {
      continue;
    }
    bool whole = true;
    for (std::size_t i = 0; i <= length && whole; ++i) whole = !in_lost_sector(d, offset + i);
    for (std::size_t i = length + 1; i < kEntry && whole; ++i) {
      whole = entry[i] == '\0' || in_lost_sector(d, offset + i);
    }
    if (whole) untouched.insert(entry.substr(0, length));
  }
  return {untouched.begin(), untouched.end()};
}

namespace {

bool has_fill_run(const std::string& word) {
  std::size_t run = 0;
  for (const char c : word) {
    run = static_cast<std::uint8_t>(c) >= 0xFD ? run + 1 : 0;
    if (run >= 4) return true;
  }
  return false;
}

// The words a salvage may keep, in the order of the file, each with its
// block, and how many of them stand before its first high marker.
struct KeptWords {
  std::vector<std::string> words;
  std::vector<std::size_t> blocks;
  std::size_t before_marker = 0;
};

KeptWords kept_words(const DamagedDictionary& d) {
  const std::string marker = std::string(21, '\xFD') + '\0';
  KeptWords kept;
  bool marker_met = false;
  for (std::size_t n = 0; n < kEntries; ++n) {
    const std::uint64_t offset = kHeader + n * kEntry;
    if (offset + kEntry > d.length) break;
    marker_met = marker_met || (offset + kEntry <= d.bytes.size() &&
                                d.bytes.compare(offset, kEntry, marker) == 0);
    if (const auto word = salvageable_word_at(d, offset)) {
      kept.words.push_back(*word);
      kept.blocks.push_back(n / 23);
    }
    if (!marker_met) kept.before_marker = kept.words.size();
  }
  return kept;
}

bool in_order_where_it_stands(const std::string& word, const KeptWords& kept,
                              const std::set<std::string>& trusted) {
  if (has_fill_run(word)) return false;
  const auto& words = kept.words;
  // A word that stands more than once tells no place by one of them.
  std::map<std::string, int> stands;
  for (const std::string& w : words) ++stands[w];
  const auto is_trusted = [&](std::size_t j) {
    return trusted.contains(words[j]) && stands[words[j]] == 1;
  };
  // Between the nearest trusted words before and after entry i, in the
  // file or, where a block was moved, in its block.
  const auto fits = [&](std::size_t i, bool in_block) {
    const auto other_block = [&](std::size_t j) {
      return in_block && kept.blocks[j] != kept.blocks[i];
    };
    std::optional<std::size_t> before;
    for (std::size_t j = i; j-- > 0 && !other_block(j);) {
      if (is_trusted(j)) {
        before = j;
        break;
      }
    }
    std::optional<std::size_t> after;
    for (std::size_t j = i + 1; j < words.size() && !other_block(j); ++j) {
      if (is_trusted(j)) {
        after = j;
        break;
      }
    }
    const bool words_go_on = i < kept.before_marker || after;
    return words_go_on && (!before || words[*before] <= word) && (!after || word <= words[*after]);
  };
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (words[i] == word && (fits(i, false) || fits(i, true))) return true;
  }
  return false;
}

}  // namespace

SalvageJudged judge_salvage(const DamagedDictionary& d, const std::vector<std::string>& salvaged,
                            const std::vector<std::string>& doubtful) {
  const std::set<std::string> held(d.words.begin(), d.words.end());
  const std::set<std::string> kept(salvaged.begin(), salvaged.end());
  const std::set<std::string> named(doubtful.begin(), doubtful.end());
  std::set<std::string> trusted;
  std::set_difference(kept.begin(), kept.end(), named.begin(), named.end(),
                      std::inserter(trusted, trusted.end()));
  const KeptWords kept_in_file = kept_words(d);
  SalvageJudged judged;
  for (const std::string& word : kept) {
    if (held.contains(word)) {
      if (named.contains(word)) judged.held_named.push_back(word);
    } else if (named.contains(word)) {
      judged.invented_named.push_back(word);
    } else if (in_order_where_it_stands(word, kept_in_file, trusted)) {
      judged.invented_unseen.push_back(word);
    } else {
      judged.invented_unnamed.push_back(word);
    }
  }
  judged.untouched = untouched_words(d);
  for (const std::string& word : judged.untouched) {
    if (!kept.contains(word)) judged.untouched_lost.push_back(word);
  }
  return judged;
}

}  // namespace viruvu::testing
