#include "dictionary/order_breaks.h"

#include <algorithm>
#include <limits>

namespace viruvu::dictionary {
namespace {

constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

// Whether each word lies on one longest non-decreasing run, of those the
// one that keeps the earliest words where several are as long: a word is
// judged by the words before it, as a reader meets them. The runs are
// built from the last word back: for each run length, `run_starts` holds
// the first word of the run of that length whose first word is the highest
// found so far; each word is linked to the one after it on its run.
std::vector<bool> in_order(const std::vector<std::string>& texts) {
  std::vector<std::size_t> run_starts;
  std::vector<std::size_t> after(texts.size(), kNone);
  for (std::size_t i = texts.size(); i-- > 0;) {
    const auto at = std::upper_bound(
        run_starts.begin(), run_starts.end(), texts[i],
        [&](const std::string& text, std::size_t start) { return texts[start] < text; });
    if (at != run_starts.begin()) after[i] = *(at - 1);
    if (at == run_starts.end()) {
      run_starts.push_back(i);
    } else {
      *at = i;
    }
  }
  std::vector<bool> kept(texts.size(), false);
  for (std::size_t i = run_starts.empty() ? kNone : run_starts.back(); i != kNone; i = after[i]) {
    kept[i] = true;
  }
  return kept;
}

}  // namespace

// A word off the run lies between two of its words, or before or after all
// of them: it sorts before the one before it or after the one after it,
// since otherwise the run could take it too.
std::vector<OrderBreak> order_breaks(const std::vector<std::string>& texts) {
  const std::vector<bool> kept = in_order(texts);
  std::vector<std::size_t> next_kept(texts.size() + 1, kNone);
  for (std::size_t i = texts.size(); i-- > 0;) next_kept[i] = kept[i] ? i : next_kept[i + 1];
  std::vector<OrderBreak> breaks;
  std::size_t last_kept = kNone;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (kept[i]) {
      last_kept = i;
      continue;
    }
    if (last_kept != kNone && texts[i] < texts[last_kept]) {
      breaks.push_back({.index = i, .other = last_kept, .sorts_after = false});
    } else {
      breaks.push_back({.index = i, .other = next_kept[i], .sorts_after = true});
    }
  }
  return breaks;
}

}  // namespace viruvu::dictionary
