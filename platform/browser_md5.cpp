// MD5 in the browser, by the page's script (spark-md5): the digest is kept
// there under a number while bytes are added.

#include <emscripten.h>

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

std::string Md5::hex() { return bytes_made_by_script(viruvu_md5_hex(state_->digest)).value_or(""); }

}  // namespace viruvu::platform
