#pragma once

#include <optional>

#include "platform/text_converter.h"
#include "wordlist/line_reader.h"

namespace viruvu::wordlist {

// The encodings a text word list comes in.
enum class Charset { utf8, utf16_le, utf16_be, latin1, windows_1252 };

// The host converter's name for a charset; none for UTF-8, which needs no
// converting.
std::optional<platform::Encoding> encoding_of(Charset charset);

// How the charset's lines are held: bytes, or UTF-16 units.
LineUnits units_of(Charset charset);

// The charset's name, as a message gives it.
const char* name_of(Charset charset);

}  // namespace viruvu::wordlist
