// MD5 in the browser, by the page's script (spark-md5): the digest is kept
// there under a number while bytes are added.

#include <emscripten.h>

#include <charconv>

#include "platform/browser_script.h"
#include "platform/md5.h"

namespace viruvu::platform {
namespace {

EM_JS(int, viruvu_md5_open, (), { return viruvuHost.md5.open(); });
EM_JS(void, viruvu_md5_add, (int digest, const char* bytes, std::size_t size),
      { viruvuHost.md5.add(digest, HEAPU8.slice(bytes, bytes + size)); });
// Makes the 32 hex digits, and returns how many.
EM_JS(int, viruvu_md5_hex, (int digest), { return viruvuHost.md5.hex(digest); });
EM_JS(void, viruvu_md5_close, (int digest), { viruvuHost.md5.close(digest); });

}  // namespace

struct Md5::State {
  int digest;
};

Md5::Md5() : state_(std::make_unique<State>(State{viruvu_md5_open()})) {}
Md5::~Md5() { viruvu_md5_close(state_->digest); }

void Md5::add(std::string_view bytes) {
  viruvu_md5_add(state_->digest, bytes.data(), bytes.size());
}

// The script gives the digest as 32 hex digits.
bool Md5::finish(Digest& digest) {
  const auto hex = bytes_made_by_script(viruvu_md5_hex(state_->digest));
  if (!hex || hex->size() != 2 * digest.size()) return false;
  for (std::size_t i = 0; i < digest.size(); ++i) {
    const char* pair = hex->data() + 2 * i;
    if (std::from_chars(pair, pair + 2, digest[i], 16).ptr != pair + 2) return false;
  }
  return true;
}

}  // namespace viruvu::platform
